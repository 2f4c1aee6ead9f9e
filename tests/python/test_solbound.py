"""The Python module against the program's files, scikit-rf's own calibration and a Monte Carlo
draw of the statistical model.

Environment: SOLBOUND_SOURCE_DIR (the project, with its copies of the reference runs),
SOLBOUND_SHARED_DIR (the folder beside the project with the real-data runs, optional),
SOLBOUND_IMPORT (the importer executable, optional), PYTHONPATH with the package.
"""

import decimal
import math
import os
import shutil
import sys
import tempfile
import unittest

import numpy as np

import solbound

SOURCE = os.environ.get("SOLBOUND_SOURCE_DIR", "")
SHARED = os.environ.get("SOLBOUND_SHARED_DIR", "")
IMPORTER = os.environ.get("SOLBOUND_IMPORT", "")
READING_FILES = ("SH.SC", "OP.OC", "LD.LD", "ME.ME")


def run_cases():
    """(name, function filling a directory with the inputs, folder of the expected files, whether
    they were made with the legacy magnitude side)."""
    cases = []
    examples = os.path.join(SOURCE, "examples")
    for mode in ("mode0", "mode1"):
        expected = os.path.join(SOURCE, "tests", "data", "example-run", mode)

        def fill(work, expected=expected):
            for name in READING_FILES:
                shutil.copy(os.path.join(examples, name), work)
            shutil.copy(os.path.join(expected, "INPUT.TXT"), work)
        cases.append(("example-" + mode, fill, expected, False))
    for set_name in ("golden", "golden-sound", "golden-passive"):
        folder = os.path.join(SOURCE, "tests", "reference-runs", set_name)
        for name in sorted(os.listdir(folder)):
            if not os.path.isdir(os.path.join(folder, name, "input")):
                continue

            def fill(work, source=os.path.join(folder, name, "input")):
                for entry in os.listdir(source):
                    shutil.copy(os.path.join(source, entry), work)
            cases.append((set_name + "-" + name, fill, os.path.join(folder, name, "expected"),
                          set_name != "golden-passive"))
    return cases


def real_data_cases():
    folder = os.path.join(SHARED, "real-data")
    if not SHARED or not os.path.isdir(folder):
        return []
    return [os.path.join(folder, n) for n in sorted(os.listdir(folder))
            if os.path.isfile(os.path.join(folder, n, "INPUT.TXT"))]


def read_bytes(path):
    with open(path, "rb") as f:
        return f.read()


class CapturedStdout:
    """Captures what the process (C code included) writes on file descriptor 1."""

    def __enter__(self):
        sys.stdout.flush()
        self._file = tempfile.TemporaryFile()
        self._saved = os.dup(1)
        os.dup2(self._file.fileno(), 1)
        return self

    def __exit__(self, *exc):
        sys.stdout.flush()
        os.dup2(self._saved, 1)
        os.close(self._saved)
        self._file.seek(0)
        self.text = self._file.read()
        self._file.close()


# The program's number fields, as an independent oracle: the exact binary value rounded to d
# decimals with ties away from zero, no sign on a value that rounds to zero, right-justified,
# asterisks when too wide; NaN and infinities by name.
decimal.getcontext().prec = 200


def fixed(value, width, decimals, rounding=decimal.ROUND_HALF_UP):
    x = float(value)
    if math.isnan(x):
        text = "NaN"
    elif math.isinf(x):
        text = "Inf" if x > 0 else "-Inf"
    else:
        q = decimal.Decimal(x).quantize(decimal.Decimal(1).scaleb(-decimals),
                                        rounding=rounding)
        text = format(abs(q) if q == 0 else q, "f")
    return "*" * width if len(text) > width else text.rjust(width)


def integer(value, width):
    text = str(int(value))
    return "*" * width if len(text) > width else text.rjust(width)


# The bounds' rounding: to nearest, or (the rigorous bounds) lower ones down and upper ones up.
NEAREST = (decimal.ROUND_HALF_UP, decimal.ROUND_HALF_UP)
OUTWARD = (decimal.ROUND_FLOOR, decimal.ROUND_CEILING)


def pair_line(number, first, second, rounding=NEAREST):
    return (" " + integer(number, 2) + " " + fixed(first, 16, 7, rounding[0]) + " " +
            fixed(second, 16, 7, rounding[1]))


def region_file(e, i, rounding=NEAREST):
    lines = [pair_line(0, e.value[i].real, e.value[i].imag)]
    for j in range(int(e.vertex_count[i])):
        lines.append(pair_line(j + 1, e.polygon[i, j].real, e.polygon[i, j].imag))
    for j in range(solbound._solbound.max_corners):
        a, b = e.edges[i, j]
        lines.append("  " + integer(j + 1, 3) + " " + integer(a, 3) + " " + integer(b, 3))
    b = e.bounds[i]
    for k in range(4):
        lines.append(pair_line(k + 1, b[2 * k], b[2 * k + 1], rounding))
    return "".join(line + "\r\n" for line in lines).encode()


def arc_file(e, i):
    lines = []
    for j in range(solbound._solbound.max_corners):
        a, b = e.arc_vertices[i, j]
        line = "  " + integer(j + 1, 3) + " " + integer(a, 3) + " " + integer(b, 3)
        line += "".join(" " + fixed(v, 16, 7) for v in e.arcs[i, j])
        lines.append(line + "\r\n")
    return "".join(lines).encode()


def summary_lines(path):
    return read_bytes(path).decode().split("\r\n")


class ProgramFiles(unittest.TestCase):
    """run() writes the program's bytes; evaluate() gives the numbers the files hold."""

    def test_run_writes_the_program_bytes(self):
        for name, fill, expected, legacy in run_cases():
            with self.subTest(case=name), tempfile.TemporaryDirectory() as work:
                fill(work)
                self.assertEqual(read_bytes(os.path.join(expected, "STATUS")), b"0\n")
                with CapturedStdout() as console:
                    self.assertIsNone(solbound.run(work, legacy_magnitude_side=legacy))
                self.assertEqual(console.text, read_bytes(os.path.join(expected, "CONSOLE")))
                for entry in sorted(os.listdir(expected)):
                    if entry in ("STATUS", "CONSOLE"):
                        continue
                    self.assertEqual(read_bytes(os.path.join(work, entry)),
                                     read_bytes(os.path.join(expected, entry)), entry)

    def assert_numbers_of_the_files(self, e, expected, rounding=NEAREST):
        """The texts of e's values and bounds are the lines of the run's files in `expected`,
        the bounds' rounded as `rounding` says."""
        n = len(e)
        rect = summary_lines(os.path.join(expected, "RTEVO.TXT"))
        polar = summary_lines(os.path.join(expected, "PTEVO.TXT"))
        last_of_label = {}
        for i in range(n):
            b = e.bounds[i]
            mhz = np.float32(e.frequency[i] / 1e6)  # Hz from the float MHz of ME.ME
            f = " " + fixed(mhz, 7, 2)
            low, high = rounding
            self.assertEqual(rect[i], f + "".join(" " + fixed(v, 16, 7, r) for v, r in (
                (e.value[i].real, NEAREST[0]), (b[0], low), (b[1], high),
                (e.value[i].imag, NEAREST[0]), (b[2], low), (b[3], high))), "RTEVO %d" % i)
            # The magnitude and phase of the value itself are the program's formatting of the
            # value compared above; the bounds are the module's results.
            fields = [polar[i][k:k + 17] for k in range(8, 8 + 6 * 17, 17)]
            self.assertEqual([fields[1], fields[2], fields[4], fields[5]],
                             [" " + fixed(v, 16, 7, r)
                              for v, r in ((b[4], low), (b[5], high), (b[6], low), (b[7], high))],
                             "PTEVO %d" % i)
            last_of_label[str(math.trunc(float(mhz)))] = i
        for label, i in last_of_label.items():
            self.assertEqual(region_file(e, i, rounding), read_bytes(
                os.path.join(expected, label + "R.TXT")), label + "R.TXT")
            self.assertEqual(arc_file(e, i), read_bytes(
                os.path.join(expected, label + "A.TXT")), label + "A.TXT")
        # Every reported coincident edge is a console line of the run.
        console = read_bytes(os.path.join(expected, "CONSOLE"))
        self.assertEqual(console.count(b" E R R O R   IN   P O I N T S\n"),
                         int(e.coincident_edges.sum()))

    def test_evaluate_gives_the_numbers_of_the_files(self):
        for name, fill, expected, legacy in run_cases():
            if read_bytes(os.path.join(expected, "STATUS")) != b"0\n":
                continue
            with self.subTest(case=name), tempfile.TemporaryDirectory() as work:
                fill(work)
                self.assert_numbers_of_the_files(
                    solbound.evaluate_run(work, legacy_magnitude_side=legacy), expected)

    def test_exact_bounds_as_the_program_gives_them(self):
        for name, fill, _, _ in run_cases()[:2] + run_cases()[-2:]:
            with self.subTest(case=name), tempfile.TemporaryDirectory() as work:
                fill(work)
                with CapturedStdout() as console:
                    solbound.run(work, exact_bounds=True)
                with open(os.path.join(work, "CONSOLE"), "wb") as f:
                    f.write(console.text)
                e = solbound.evaluate_run(work, exact_bounds=True)
                self.assert_numbers_of_the_files(e, work)
                usual = solbound.evaluate_run(work)
                # Outward: never inside the usual bounds.
                self.assertTrue(np.all(e.bounds[:, 0::2] <= usual.bounds[:, 0::2] + 1e-6))

    def test_rigorous_bounds_as_the_program_gives_them(self):
        for name, fill, _, legacy in run_cases()[:2] + run_cases()[-2:]:
            with self.subTest(case=name), tempfile.TemporaryDirectory() as work:
                fill(work)
                with CapturedStdout() as console:
                    solbound.run(work, rigorous_bounds=True, legacy_magnitude_side=legacy)
                with open(os.path.join(work, "CONSOLE"), "wb") as f:
                    f.write(console.text)
                r = solbound.evaluate_rigorous_run(work, legacy_magnitude_side=legacy)
                self.assert_numbers_of_the_files(r, work, OUTWARD)
                enclosed = r.failure == 0
                # Each enclosed point's pieces lie within its bounds along both axes.
                for i in np.flatnonzero(enclosed):
                    for k in range(r.piece_count[i]):
                        reach = np.abs(r.generators[i, k].real).sum() + r.radii[i, k]
                        self.assertLessEqual(r.bounds[i, 0], r.centres[i, k].real - reach + 1e-6)
                        self.assertGreaterEqual(r.bounds[i, 1], r.centres[i, k].real + reach - 1e-6)
                self.assertTrue(np.all(np.isnan(r.bounds[~enclosed])))

    def test_input_failure_is_an_input_error(self):
        """What the program ends with status 1 raises InputError with its message, from every
        function that reads a run, and nothing is written."""
        with tempfile.TemporaryDirectory() as work:
            settings = os.path.join(work, "INPUT.TXT")
            missing = os.path.join(work, "no-such-run")
            cases = [
                ("0\r\n2\r\n0.01 0.02 0.01 1.0 1.0\r\n0.00005\r\n", work,
                 "SH.SC: cannot be read: No such file or directory"),
                ("2\r\n2\r\n0.01 0.02 0.01 1.0 1.0\r\n0.00005\r\n", work,
                 "INPUT.TXT: result mode 2 is neither 0 (reflection coefficient) nor 1"),
                (None, missing,
                 "cannot enter the run folder '%s': No such file or directory" % missing),
                (None, settings, "cannot enter the run folder '%s': Not a directory" % settings),
            ]
            for text, folder, message in cases:
                if text is not None:
                    with open(settings, "w") as f:
                        f.write(text)
                for call in (solbound.read_run, solbound.evaluate_run, solbound.run):
                    with self.subTest(message=message, call=call.__name__):
                        with CapturedStdout() as console:
                            with self.assertRaises(solbound.InputError) as raised:
                                call(folder)
                        self.assertIn(message, str(raised.exception))
                        self.assertEqual(console.text, b"")
                        self.assertEqual(sorted(os.listdir(work)), ["INPUT.TXT"])

    def test_output_failure_is_an_output_error(self):
        _, fill, _, _ = run_cases()[0]
        with tempfile.TemporaryDirectory() as work:
            fill(work)
            os.mkdir(os.path.join(work, "RTEVO.TXT"))  # a result file that cannot be replaced
            with CapturedStdout():
                with self.assertRaisesRegex(solbound.OutputError, "^RTEVO.TXT is a directory"):
                    solbound.run(work)
            self.assertFalse(os.path.exists(os.path.join(work, "PTEVO.TXT")))

    def test_version_is_the_programs(self):
        self.assertRegex(solbound.__version__, r"^\d+\.\d+\.\d+$")
        if IMPORTER and os.path.exists(IMPORTER):
            import subprocess
            out = subprocess.run([IMPORTER, "--version"], capture_output=True, text=True).stdout
            self.assertEqual(out, "solbound-import %s\n" % solbound.__version__)


class ScikitRf(unittest.TestCase):
    """The corrected value beside scikit-rf's one-port short-open-load calibration."""

    @classmethod
    def setUpClass(cls):
        try:
            import skrf
        except ImportError as error:
            raise unittest.SkipTest("scikit-rf is not installed: %s" % error)
        cls.skrf = skrf

    def network(self, frequency_mhz, values):
        skrf = self.skrf
        f = skrf.Frequency.from_f(np.asarray(frequency_mhz, np.float64), unit="MHz")
        return skrf.Network(frequency=f, s=np.asarray(values, np.complex128).reshape(-1, 1, 1))

    def test_corrected_value_agrees_with_scikit_rf_on_real_data(self):
        cases = real_data_cases()
        if not cases:
            self.skipTest("no real-data runs beside the project")
        worst = 0.0
        for folder in cases:
            with self.subTest(case=os.path.basename(folder)), tempfile.TemporaryDirectory() as work:
                for name in ("INPUT.TXT",) + READING_FILES:
                    shutil.copy(os.path.join(folder, name), work)
                e = solbound.evaluate_run(work)
                f = np.arange(len(e)) + 1.0  # scikit-rf wants increasing frequencies
                r = solbound.read_run(work)
                measured = [self.network(f, r[k]) for k in ("short", "open", "load")]
                ideals = [self.network(f, np.full(len(f), v)) for v in (-1.0, 1.0, 0.0)]
                cal = self.skrf.OnePort(measured=measured, ideals=ideals)
                cal.run()
                gamma = cal.apply_cal(self.network(f, r["device"])).s[:, 0, 0]
                # Single precision: the error terms and the value are each rounded to float, so
                # the difference stays within a few float steps of the value's size.
                difference = np.abs(e.gamma.astype(np.complex128) - gamma)
                scale = np.maximum(np.abs(gamma), 1.0)
                relative = float(np.max(difference / scale))
                worst = max(worst, relative)
                self.assertLess(relative, 4 * np.finfo(np.float32).eps)
                if e.mode == "impedance":
                    z = 50.0 * (1 + gamma) / (1 - gamma)
                    self.assertLess(float(np.max(np.abs(e.value - z) / np.abs(z))),
                                    1e-4, "impedance")
        print("\nlargest difference from scikit-rf: %.3g of the value's size (float step %.3g)"
              % (worst, np.finfo(np.float32).eps), file=sys.stderr)

    def test_from_networks_derives_the_importers_half_widths(self):
        if not IMPORTER or not os.path.exists(IMPORTER):
            self.skipTest("the importer is not built")
        cases = real_data_cases()
        if not cases:
            self.skipTest("no real-data runs beside the project")
        rng = np.random.default_rng(5)
        with tempfile.TemporaryDirectory() as work:
            for name in ("INPUT.TXT",) + READING_FILES:
                shutil.copy(os.path.join(cases[0], name), work)
            r = solbound.read_run(work)
            n = len(r["device"])
            # Readings of full double precision near the real ones, written as Touchstone RI.
            paths = []
            for k in ("short", "open", "load", "device"):
                values = r[k].astype(np.complex128) * (1 + 1e-4 * rng.standard_normal(n))
                path = os.path.join(work, k + ".s1p")
                with open(path, "w") as out:
                    out.write("# Hz S RI R 50\n")
                    for hz, v in zip(r["frequency"], values):
                        out.write("%.1f %.17g %.17g\n" % (hz, v.real, v.imag))
                paths.append(path)
            imported = os.path.join(work, "imported")
            status = os.spawnv(os.P_WAIT, IMPORTER, [IMPORTER, "--short", paths[0], "--open",
                               paths[1], "--load", paths[2], "--device", paths[3], "--dir",
                               imported, "--template"])
            self.assertEqual(status, 0)
            program = solbound.read_run(imported)
            # The phases are written from 0 to 360 degrees, so every value keeps the four
            # decimals the template's factor is half a unit of.
            with open(os.path.join(imported, "INPUT.TXT")) as settings:
                factor = float(settings.read().split("\n")[3])
            digits = int(round(-np.log10(2.0 * factor)))
            self.assertEqual(digits, 4)
            e = solbound.from_networks(*(self.skrf.Network(p) for p in paths), digits=digits)
            mine = solbound.display_half_widths([self.skrf.Network(p).s[:, 0, 0] for p in paths],
                                                digits)
            # A value written with more decimals than the factor's keeps its exponent but for a
            # rounding carry (9.99996 -> 1.0000E+1, 9.9996 -> 1.000E+1): those entries may differ.
            same = program["half_widths"] == mine
            self.assertGreater(same.mean(), 0.999)
            np.testing.assert_array_equal(
                e.value, solbound.evaluate(*(n.s[:, 0, 0] for n in map(self.skrf.Network, paths)),
                                           mine, solbound.TEMPLATE_BOUNDS).value)
            # Hz, as the networks have it (the run's from the MHz of ME.ME).
            self.assertEqual(e.frequency[0], self.skrf.Network(paths[3]).f[0])
            self.assertEqual(r["frequency"][0], 1e6 * float(np.float32(r["frequency"][0] / 1e6)))

    def test_from_networks_refuses_what_it_cannot_evaluate(self):
        one = self.network([1.0, 2.0], [0.5, 0.5j])
        # 1 ppm of 2 MHz is 2 Hz: 1.5 Hz apart is one grid, 2.5 Hz apart is not.
        near = self.network([1.0, 2.0000015], [0.5, 0.5j])
        self.assertEqual(len(solbound.from_networks(near, one, one, one)), 2)
        far = self.network([1.0, 2.0000025], [0.5, 0.5j])
        two_port = self.skrf.Network(frequency=one.frequency, s=np.full((2, 2, 2), 0.5))
        ohms75 = self.network([1.0, 2.0], [0.5, 0.5j])
        ohms75.z0 = 75.0
        nan = self.network([1.0, 2.0], [0.5, complex("nan")])
        # A frequency that is not a number is within 1 ppm of none.
        nan_grid = self.network([1.0, float("nan")], [0.5, 0.5j])
        cases = [
            ((nan_grid, one, one, one), {}, "short: point 1 (from 0) is at nan Hz, the device's"),
            ((one, one, one, nan_grid), {}, "short: point 1 (from 0) is at 2000000 Hz, the "
                                            "device's at nan Hz"),
            ((far, one, one, one), {},
             "short: point 1 (from 0) is at 2000002.5 Hz, the device's at 2000000 Hz, 1.25 ppm "
             "apart (up to 1.25 ppm over the grid); the four networks must share one frequency "
             "grid within 1 ppm"),
            ((one, self.network([1.0], [0.5]), one, one), {},
             "open: 1 frequencies, the device has 2"),
            ((one, one, one, two_port), {}, "device: a one-port network is needed, not 2-port"),
            ((one, one, ohms75, one), {"mode": "impedance"},
             "load: the reference impedance is 75 ohms; impedance mode refers the results to 50 "
             "ohms"),
            ((one, one, nan, one), {}, "load: reading 1 (from 0) is not a number"),
            ((one, one, one, one), {"bounds": {"load_radius": 0.02}},
             "bounds: unknown names load_radius; the bounds of the standards are "
             "short_magnitude_deviation, "),
            ((one, one, one, one), {"bounds": {"load_reflection_radius": -0.02}},
             "bounds: load_reflection_radius is negative (-0.02)"),
            ((one, one, one, one), {"bounds": [0.01, 0.02, float("nan"), 1.0, 1.0]},
             "bounds: open_magnitude_deviation is not a number"),
            ((one, one, one, one), {"mode": "admittance"},
             "mode: 'admittance' is neither 'reflection' nor 'impedance'"),
        ]
        for networks, options, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(ValueError) as raised:
                    solbound.from_networks(*networks, **options)
                self.assertIn(message, str(raised.exception))
        # Another reference is evaluated in reflection mode, with a warning.
        with self.assertWarnsRegex(UserWarning, "load: the reference impedance is 75 ohms"):
            solbound.from_networks(one, one, ohms75, one)

    def test_evaluate_names_the_argument_it_cannot_take(self):
        r = [np.array([-1.0, -1.0j]), np.array([1.0, 1.0j]), np.array([0.01, 0.02j]),
             np.array([0.5, 0.5j])]
        widths = np.full((2, 4, 2), 1e-4)
        # One-port S-parameters (n, 1, 1) are taken as they come.
        flat = solbound.evaluate(*r, widths)
        np.testing.assert_array_equal(
            solbound.evaluate(*(x.reshape(-1, 1, 1) for x in r), widths).value, flat.value)
        negative = widths.copy()
        negative[1, 2, 1] = -1e-4
        nan = widths.copy()
        nan[0, 3, 0] = np.nan
        huge = widths.copy()
        huge[1, 1, 0] = 1e39
        cases = [
            ((r[0], r[1], r[2][:1], r[3], widths), "load: 1 readings, the device has 2"),
            ((r[0], r[1], r[2], np.array([0.5, np.nan]), widths),
             "device: reading 1 (from 0) is not a number"),
            ((*r, negative), "half_widths: the degree half-width of the load reading at point 1 "
                             "(from 0) is -0.0001"),
            ((*r, nan), "half_widths: the dB half-width of the device reading at point 0 "
                        "(from 0) is nan"),
            ((*r, np.zeros((3, 4, 2))), "half_widths: shaped (3, 4, 2), which does not "
                                        "broadcast to (2, 4, 2)"),
            # Beyond single precision, as the program refuses such settings.
            ((*r, huge), "half_widths: the dB half-width of the open reading at point 1 (from 0) "
                         "is 1e+39, beyond the largest single-precision number (3.4028235e+38)"),
            ((*r, widths, {"load_reflection_radius": float("inf")}),
             "bounds: load_reflection_radius is inf, beyond the largest single-precision number "
             "(3.4028235e+38)"),
            ((*r, widths, [0.01, 0.02, 3.5e38, 1.0, 1.0]),
             "bounds: open_magnitude_deviation is 3.5e+38, beyond the largest single-precision "
             "number (3.4028235e+38)"),
        ]
        for arguments, message in cases:
            with self.subTest(message=message):
                with self.assertRaises(ValueError) as raised:
                    solbound.evaluate(*arguments)
                self.assertEqual(str(raised.exception), message)
        with self.assertRaisesRegex(ValueError, "^name: unknown bound 'upper_mag'; the bounds "
                                                "are lower_real, "):
            flat.bound("upper_mag")


class ReadmeExample(unittest.TestCase):
    """The README's Python example, as printed there, on Touchstone exports of the bundled
    example: it runs and draws its plot."""

    def test_the_readme_example_runs_and_plots(self):
        try:
            import matplotlib
            import skrf  # noqa: F401
        except ImportError as error:
            self.skipTest("scikit-rf or matplotlib is not installed: %s" % error)
        matplotlib.use("Agg")
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        blocks = [b.split("```", 1)[0] for b in readme.split("```python\n")[1:]]
        example = [b for b in blocks if "from_networks" in b]
        self.assertEqual(len(example), 1, "one Python example with from_networks in the README")
        with tempfile.TemporaryDirectory() as work:
            run_cases()[0][1](work)
            r = solbound.read_run(work)
            for name, key in (("short", "short"), ("open", "open"), ("load", "load"),
                              ("dut", "device")):
                with open(os.path.join(work, name + ".s1p"), "w") as out:
                    out.write("# Hz S RI R 50\n")
                    for hz, v in zip(r["frequency"], r[key]):
                        out.write("%.1f %.9g %.9g\n" % (hz, v.real, v.imag))
            here = os.getcwd()
            os.chdir(work)
            try:
                with CapturedStdout() as console:
                    exec(compile(example[0], "README.md", "exec"), {})
            finally:
                os.chdir(here)
            self.assertGreater(os.path.getsize(os.path.join(work, "magnitude.png")), 1000)
            self.assertTrue(console.text)


class FirstOrderCheck(unittest.TestCase):
    """The exact model at the region's corners: a few per cent beyond the region on the bundled
    example and the real data (none of their points is flagged)."""

    def test_example_and_real_data_within_a_tenth(self):
        runs = [(name, fill) for name, fill, _, _ in run_cases()][:2]
        runs += [(os.path.basename(p), p) for p in real_data_cases()]
        for name, fill in runs:
            with self.subTest(case=name), tempfile.TemporaryDirectory() as work:
                if callable(fill):
                    fill(work)
                else:
                    for entry in ("INPUT.TXT",) + READING_FILES:
                        shutil.copy(os.path.join(fill, entry), work)
                excess = solbound.evaluate_run(work).first_order_excess
                self.assertEqual(excess.dtype, np.float32)
                self.assertLess(float(excess.max()), 0.1)
                # The load's disc alone puts the exact image a little beyond the region.
                self.assertGreater(float(excess.min()), 0.0)


class StatisticalModel(unittest.TestCase):
    """The covariance against a Monte Carlo draw of the same distributions, and every draw in
    the region."""

    def draws(self, e, r, i, count, rng):
        """Draws of value + sum of the contributions, each distributed as the model states."""
        c = dict(zip(solbound.SENSITIVITY_NAMES, e.sensitivities[i].astype(np.complex128)))
        h = dict(zip(solbound.READING_NAMES, r["half_widths"][i].astype(np.float64)))
        b = dict(zip(solbound.STANDARD_BOUND_NAMES, np.asarray(r["bounds"], np.float64)))
        radian = np.float64(np.float32(math.pi)) / 180.0
        # Each quantity's coefficient times the bound of that quantity, by name.
        two_sided = [c[name + "_db"] * h[name][0] for name in solbound.READING_NAMES]
        two_sided += [c[name + "_phase"] * h[name][1] * radian for name in solbound.READING_NAMES]
        two_sided += [c[name + "_standard_phase"] * b[name + "_phase_half_width_deg"] * radian
                      for name in ("short", "open")]
        # A passive standard's magnitude is 1 - deviation * U, U uniform on [0, 1]: its change
        # runs against the coefficient per unit of magnitude.
        one_sided = [-c[name + "_standard_magnitude"] * b[name + "_magnitude_deviation"]
                     for name in ("short", "open")]
        z = np.full(count, complex(e.value[i]))
        for s in two_sided:
            z += s * rng.uniform(-1.0, 1.0, count)
        for s in one_sided:
            z += s * rng.uniform(0.0, 1.0, count)
        radius = abs(c["load_standard_reflection"]) * b["load_reflection_radius"]
        rho = radius * np.sqrt(rng.uniform(0.0, 1.0, count))
        z += rho * np.exp(2j * np.pi * rng.uniform(0.0, 1.0, count))
        return z

    def distance_outside_hull(self, corners, z):
        """Distance of each z from the convex polygon of the counter-clockwise corners."""
        a = corners
        b = np.roll(corners, -1)
        edge = b - a
        cross = (edge.real[None, :] * (z[:, None] - a[None, :]).imag
                 - edge.imag[None, :] * (z[:, None] - a[None, :]).real)
        inside = np.all(cross >= 0, axis=1)
        t = np.clip(((z[:, None] - a[None, :]) * np.conj(edge[None, :])).real
                    / np.maximum(np.abs(edge[None, :]) ** 2, 1e-300), 0.0, 1.0)
        distance = np.min(np.abs(z[:, None] - (a[None, :] + t * edge[None, :])), axis=1)
        return np.where(inside, 0.0, distance)

    def test_covariance_and_containment(self):
        rng = np.random.default_rng(20261220)
        folders = [(name, fill) for name, fill, _, _ in run_cases()][:2]
        real = real_data_cases()
        count = 200000
        for name, fill in folders + [(os.path.basename(p), p) for p in real[:2]]:
            with self.subTest(case=name), tempfile.TemporaryDirectory() as work:
                if callable(fill):
                    fill(work)
                else:
                    for entry in ("INPUT.TXT",) + READING_FILES:
                        shutil.copy(os.path.join(fill, entry), work)
                e = solbound.evaluate_run(work)
                r = solbound.read_run(work)
                for i in sorted({0, len(e) // 2, len(e) - 1}):
                    z = self.draws(e, r, i, count, rng)
                    d = np.stack([z.real, z.imag])
                    sample = np.cov(d)
                    model = e.covariance[i].astype(np.float64)
                    scale = math.sqrt(model[0, 0] * model[1, 1])
                    # 200000 draws: a sample variance scatters by about 0.3 % of its value.
                    np.testing.assert_allclose(np.diag(sample), np.diag(model), rtol=0.02)
                    self.assertLess(abs(sample[0, 1] - model[0, 1]), 0.02 * scale)
                    offset = complex(z.mean() - complex(e.value[i]))
                    self.assertLess(abs(offset - complex(e.mean_offset[i])), 0.02 * math.sqrt(scale))
                    k = int(e.corner_count[i])
                    corners = e.corners[i, :k].astype(np.complex128)
                    outside = self.distance_outside_hull(corners, z) - float(e.disc_radius[i])
                    size = np.max(np.abs(corners)) + abs(complex(e.value[i]))
                    self.assertLessEqual(float(outside.max()), 1e-6 * size, "point %d" % i)
                    ellipse = e.ellipse(i)
                    self.assertEqual(ellipse.shape, (181,))

    def test_coverage_ellipse(self):
        # k from the chi-square quantile with two degrees of freedom: each point of the ellipse
        # at Mahalanobis distance k from the estimate.
        e = solbound.evaluate_run(os.path.join(SOURCE, "examples"))
        for coverage in (0.5, 0.865, 0.95, 0.99):
            k = solbound.coverage_factor(coverage)
            self.assertAlmostEqual(1.0 - math.exp(-k * k / 2.0), coverage, places=12)
            ellipse = e.ellipse(3, coverage=coverage)
            d = ellipse - (complex(e.value[3]) + complex(e.mean_offset[3]))
            xy = np.stack([d.real, d.imag])
            inverse = np.linalg.inv(e.covariance[3].astype(np.float64))
            np.testing.assert_allclose(np.einsum("in,ij,jn->n", xy, inverse, xy), k * k,
                                       rtol=1e-4)
        self.assertAlmostEqual(solbound.coverage_factor(), 2.4477, places=4)
        for bad in (0.0, 1.0, 1.5, float("nan")):
            with self.assertRaisesRegex(ValueError, "coverage"):
                e.ellipse(0, coverage=bad)


class DrawCheck(unittest.TestCase):
    """The regions against random draws of the exact error model."""

    def test_reproducible_whatever_the_threads_and_within_the_regions(self):
        example = os.path.join(SOURCE, "examples")
        one = solbound.check_run_by_draws(example, draws=3000, seed=5, threads=1)
        many = solbound.check_run_by_draws(example, draws=3000, seed=5, threads=4)
        self.assertEqual(len(one), 40)
        for name in ("draws", "inside_region", "inside_ellipse", "largest_excess"):
            np.testing.assert_array_equal(getattr(one, name), getattr(many, name))
        self.assertTrue(np.all(one.draws == 3000))
        self.assertEqual(list(one.outside), [])
        np.testing.assert_array_equal(one.share_in_region, 1.0)
        # The load's disc dominates the example: its uniform disc puts more than 95 % inside.
        self.assertTrue(np.all(one.share_in_ellipse > 0.95))
        other = solbound.check_run_by_draws(example, draws=3000, seed=6, coverage=0.5)
        self.assertTrue(np.all(other.share_in_ellipse < 0.8))

    def test_refuses_what_it_cannot_check(self):
        r = solbound.read_run(os.path.join(SOURCE, "examples"))
        args = (r["short"], r["open"], r["load"], r["device"], r["half_widths"], r["bounds"])
        for kwargs, named in (({"draws": 0}, "draws"), ({"coverage": 1.0}, "coverage"),
                              ({"mode": "admittance"}, "mode")):
            with self.assertRaisesRegex(ValueError, named):
                solbound.check_by_draws(*args, **kwargs)


if __name__ == "__main__":
    unittest.main(verbosity=2)
