"""solbound: the uncertainty of a one-port reflection measurement corrected by a short-open-load
calibration, from Python.

Per frequency point the four raw readings (short, open, load, device) are corrected and the
region of every possible value is built: the sum of the display-resolution and standards'
contributions, widened by the load standard's disc. The values, regions and eight bounds are
those of the solbound program, bit for bit. Beside that hard bound the first-order (GUM)
covariance of the same contributions is given, for the usual statistical view.

    evaluate(short, open, load, device, half_widths, bounds, mode)  numpy arrays in, Evaluation out
    from_networks(short, open, load, device, bounds, digits=4)      four one-port skrf.Network
    evaluate_rigorous(displayed, half_widths, bounds, mode)         bounds proved for the exact model
    run(directory)                                                  the program's run in a directory
    read_run(directory), evaluate_run(directory)                    a run directory's inputs

Units: readings are raw complex reflection values; the result value is the corrected reflection
coefficient (mode "reflection") or the impedance in ohms (mode "impedance"); half-widths of the
magnitude in dB and of the phase in degrees; phases of results in radians.
"""

import numpy as np

from . import _solbound
from ._solbound import InputError, OutputError

__all__ = [
    "BOUND_NAMES", "STANDARD_BOUND_NAMES", "SENSITIVITY_NAMES", "TEMPLATE_BOUNDS", "Evaluation",
    "InputError", "OutputError", "RigorousEvaluation", "evaluate", "evaluate_rigorous",
    "evaluate_rigorous_run", "evaluate_run", "from_networks", "read_run", "run",
]

#: Columns of Evaluation.bounds.
BOUND_NAMES = ("lower_real", "upper_real", "lower_imag", "upper_imag",
               "lower_magnitude", "upper_magnitude", "lower_phase", "upper_phase")
#: The bounds of the standards, in the order of line 3 of INPUT.TXT.
STANDARD_BOUND_NAMES = ("short_magnitude_deviation", "load_reflection_radius",
                        "open_magnitude_deviation", "short_phase_half_width_deg",
                        "open_phase_half_width_deg")
#: The bounds the importer writes into its INPUT.TXT template.
TEMPLATE_BOUNDS = dict(zip(STANDARD_BOUND_NAMES, (0.01, 0.02, 0.01, 1.0, 1.0)))
#: Columns of Evaluation.sensitivities: change of the result value per unit of each quantity
#: (per dB of a reading's magnitude, per radian of a phase, per unit of a standard's magnitude or
#: of the load standard's reflection).
SENSITIVITY_NAMES = ("device_db", "short_db", "load_db", "open_db",
                     "device_phase", "short_phase", "load_phase", "open_phase",
                     "short_standard_phase", "open_standard_phase",
                     "short_standard_magnitude", "load_standard_reflection",
                     "open_standard_magnitude")
#: Rows of the half_widths argument: the readings, each with [dB, degrees].
READING_NAMES = ("short", "open", "load", "device")

_MODES = {"reflection": 0, "impedance": 1, 0: 0, 1: 1}


class _Sweep:
    """The arrays of a sweep's evaluation as attributes, one row per point."""

    def __init__(self, arrays, mode, frequency=None):
        self.__dict__.update(arrays)
        self.mode = "reflection" if mode == 0 else "impedance"
        self.frequency = frequency

    def __len__(self):
        return len(self.value)

    def bound(self, name):
        """The column `name` of BOUND_NAMES."""
        return self.bounds[:, BOUND_NAMES.index(name)]


class Evaluation(_Sweep):
    """The results of a sweep, one row per point (n points).

    value, gamma            complex64 (n,): result value; corrected reflection coefficient
    bounds                  float32 (n, 8): columns BOUND_NAMES (phase in radians)
    sensitivities           complex64 (n, 13): columns SENSITIVITY_NAMES, of the result value
    gamma_sensitivities     complex64 (n, 13): the same, of the reflection coefficient
    error_terms             complex64 (n, 3): directivity, source match, reflection tracking
    corner_count, corners   int32 (n,), complex64 (n, 25): the region's corners, counter-
                            clockwise, moved onto the value; corners[i, corner_count[i]] closes
    disc_radius             float32 (n,): the load standard's disc that widens the corners
    vertex_count, polygon   int32 (n,), complex64 (n, 48): the widened polygon
    arcs, arc_vertices      float32 (n, 24, 5): centre re, centre im, radius, start and end angle;
                            int32 (n, 24, 2): the vertex numbers (from 1) each arc joins
    edges                   int32 (n, 24, 2): the vertex numbers (from 1) of the straight edges
    coincident_edges        int32 (n,): edges whose moved corners coincide (the program's console
                            line " E R R O R   IN   P O I N T S" for each)
    mean_offset             complex64 (n,): offset of the statistical estimate from the value
    covariance              float32 (n, 2, 2): covariance of the real and imaginary parts
    frequency               (n,) or None: as given (MHz from a run, Hz from networks)
    mode                    "reflection" or "impedance"
    """

    def region_boundary(self, i, samples=31):
        """Points (complex128) along the boundary of point i's region: each straight edge and
        each corner arc, in order, the arcs sampled at `samples` angles."""
        out = []
        for k in range(int(self.corner_count[i])):
            centre = complex(self.arcs[i, k, 0], self.arcs[i, k, 1])
            radius, start, end = (float(v) for v in self.arcs[i, k, 2:5])
            angles = np.linspace(start, end, samples)
            out.append(centre + radius * np.exp(1j * angles))
            first, second = self.edges[i, k]
            out.append(self.polygon[i, [first - 1, second - 1]].astype(np.complex128))
        return np.concatenate(out) if out else np.zeros(0, np.complex128)

    def ellipse(self, i, k=2.0, samples=181):
        """The k-sigma ellipse (k = 2: about 95 %) of point i, centred on the statistical
        estimate value + mean_offset, as complex128 points."""
        c = np.asarray(self.covariance[i], np.float64)
        w, v = np.linalg.eigh(c)
        t = np.linspace(0.0, 2.0 * np.pi, samples)
        unit = np.stack([np.cos(t), np.sin(t)])
        xy = v @ (np.sqrt(np.clip(w, 0.0, None))[:, None] * unit) * k
        centre = complex(self.value[i]) + complex(self.mean_offset[i])
        return centre + xy[0] + 1j * xy[1]


def _bounds_tuple(bounds):
    if bounds is None:
        bounds = TEMPLATE_BOUNDS
    if isinstance(bounds, dict):
        unknown = set(bounds) - set(STANDARD_BOUND_NAMES)
        if unknown:
            raise ValueError("unknown standard bounds: %s" % ", ".join(sorted(unknown)))
        bounds = [bounds.get(name, TEMPLATE_BOUNDS[name]) for name in STANDARD_BOUND_NAMES]
    values = [np.float32(b) for b in bounds]
    if len(values) != 5:
        raise ValueError("bounds: five values, in the order %s" % ", ".join(STANDARD_BOUND_NAMES))
    return tuple(float(v) for v in values)


def evaluate(short, open, load, device, half_widths, bounds=None, mode="reflection",
             frequency=None, exact_bounds=False, legacy_magnitude_side=False):
    """Evaluates every point of a sweep.

    short, open, load, device: complex arrays of equal length n (one raw reading per point),
        rounded to complex64 (single precision, as the program holds them).
    half_widths: display-resolution half-widths, broadcast to (n, 4, 2): per reading (rows
        READING_NAMES) the magnitude's in dB and the phase's in degrees.
    bounds: the standards' bounds, a dict with keys STANDARD_BOUND_NAMES (missing ones from
        TEMPLATE_BOUNDS) or five values in that order; None for TEMPLATE_BOUNDS.
    mode: "reflection" (0) or "impedance" (1, ohms referred to 50 ohms).
    exact_bounds: the program's --exact-bounds (exact polar bounds, every bound rounded outward).
    legacy_magnitude_side: the program's --legacy-magnitude-side (the standards' magnitudes from 1
        up to 1 + deviation, as the legacy program took them, instead of down to 1 - deviation,
        a passive standard's; for comparison with archived files only).
    frequency: kept as Evaluation.frequency.
    """
    readings = [np.ascontiguousarray(np.atleast_1d(np.asarray(r)), np.complex64)
                for r in (short, open, load, device)]
    n = len(readings[3])
    if any(r.ndim != 1 or len(r) != n for r in readings):
        raise ValueError("short, open, load and device must be one-dimensional, of one length")
    widths = np.ascontiguousarray(np.broadcast_to(np.asarray(half_widths, np.float32), (n, 4, 2)))
    if mode not in _MODES:
        raise ValueError("mode must be 'reflection' or 'impedance'")
    arrays = _solbound.evaluate(*readings, widths, _bounds_tuple(bounds), _MODES[mode],
                                bool(exact_bounds), bool(legacy_magnitude_side))
    return Evaluation(arrays, _MODES[mode], frequency)


class RigorousEvaluation(_Sweep):
    """The rigorous bounds of a sweep (the program's --rigorous-bounds), one row per point.

    value                   complex64 (n,): the result value, as Evaluation.value
    failure                 int32 (n,): 0 enclosed; 1 the correction may be undefined within the
                            inputs' ranges, 2 (impedance) the reflection may reach 1, 3 not finite
    piece_count             int32 (n,): pieces of the input box (0 without an enclosure)
    centres, generators,    complex128 (n, 16), (n, 16, 12), float64 (n, 16): per piece the
    radii                   rigorous region centre + sum t_k generators[k] (t_k in [-1, 1],
                            the twelve real inputs in the order of SENSITIVITY_NAMES without the
                            load) widened by a disc of the radius
    corner_count, corners,  the region the program writes, with the arrays of Evaluation: corners,
    disc_radius, polygon,   disc, widened polygon, arcs and edges (the region and arc files)
    arcs, edges, ...
    bounds                  float32 (n, 8): columns BOUND_NAMES, NaN without an enclosure
    """


def evaluate_rigorous(displayed, half_widths, bounds=None, mode="reflection", frequency=None,
                      legacy_magnitude_side=False):
    """Bounds proved to hold the exact error model for every input within its range.

    displayed: float array broadcast to (n, 4, 2): per reading (rows READING_NAMES) its magnitude
        in dB and phase in degrees as the analyser displays them (the enclosure is formed around
        these values, in single precision).
    half_widths, bounds, mode, legacy_magnitude_side: as for evaluate().
    """
    shown = np.ascontiguousarray(np.asarray(displayed, np.float32))
    if shown.ndim != 3 or shown.shape[1:] != (4, 2):
        raise ValueError("displayed must have the shape (n, 4, 2)")
    n = shown.shape[0]
    widths = np.ascontiguousarray(np.broadcast_to(np.asarray(half_widths, np.float32), (n, 4, 2)))
    if mode not in _MODES:
        raise ValueError("mode must be 'reflection' or 'impedance'")
    arrays = _solbound.evaluate_rigorous(shown, widths, _bounds_tuple(bounds), _MODES[mode],
                                         bool(legacy_magnitude_side))
    return RigorousEvaluation(arrays, _MODES[mode], frequency)


def run(directory, exact_bounds=False, legacy_magnitude_side=False, rigorous_bounds=False):
    """Runs the solbound program's evaluation in `directory` (INPUT.TXT, SH.SC, OP.OC, LD.LD,
    ME.ME there) and writes its files there, the same bytes as the program (exact_bounds: its
    --exact-bounds; legacy_magnitude_side: its --legacy-magnitude-side; rigorous_bounds: its
    --rigorous-bounds, not with exact_bounds). Returns the program's
    exit status (0 done, 1 unreadable input, 3 a result file could not be written); its console
    lines go to the process's standard output. The process's working directory is changed during
    the call."""
    if exact_bounds and rigorous_bounds:
        raise ValueError("exact_bounds and rigorous_bounds exclude each other")
    return _solbound.run(str(directory), bool(exact_bounds), bool(legacy_magnitude_side),
                         bool(rigorous_bounds))


def read_run(directory):
    """The inputs of a run directory as the program reads them: a dict with mode, bounds (five,
    STANDARD_BOUND_NAMES), resolution_factor, frequency (MHz), short, open, load, device
    (complex64), half_widths (n, 4, 2) and displayed (n, 4, 2: the dB and degree values read).
    Writes nothing. Raises InputError where the program
    would stop with status 1."""
    return _solbound.read_run(str(directory))


def evaluate_run(directory, exact_bounds=False, legacy_magnitude_side=False):
    """evaluate() on the inputs of a run directory (read_run): the program's results in arrays."""
    r = read_run(directory)
    return evaluate(r["short"], r["open"], r["load"], r["device"], r["half_widths"], r["bounds"],
                    r["mode"], frequency=r["frequency"], exact_bounds=exact_bounds,
                    legacy_magnitude_side=legacy_magnitude_side)


def evaluate_rigorous_run(directory, legacy_magnitude_side=False):
    """evaluate_rigorous() on the inputs of a run directory: the program's --rigorous-bounds."""
    r = read_run(directory)
    return evaluate_rigorous(r["displayed"], r["half_widths"], r["bounds"], r["mode"],
                             frequency=r["frequency"],
                             legacy_magnitude_side=legacy_magnitude_side)


def _one_port(network, name):
    s = np.asarray(network.s)
    if s.ndim != 3 or s.shape[1:] != (1, 1):
        raise ValueError("%s: a one-port network is needed, not %s" % (name, s.shape[1:]))
    return s[:, 0, 0]


def display_half_widths(readings, digits=4):
    """Half-widths (n, 4, 2) of readings (4 complex arrays, short, open, load, device) shown in
    E notation with `digits` mantissa decimals, dB and degrees, as the importer's INPUT.TXT
    template makes the program derive them: 10^e * 0.5 * 10^-digits for a value d.dddd E e.
    (The template takes the fewest decimals written: 3 for 4 asked when a phase is negative.)"""
    values = []
    for r in readings:
        r = np.asarray(r, np.complex128)
        db = 20.0 * np.log10(np.abs(r))
        deg = np.arctan2(r.imag, r.real) * (180.0 / np.pi)
        if not np.all(np.isfinite(db)):
            raise ValueError("a reading of magnitude 0 has no value in dB")
        values.append(np.stack([db, deg], axis=-1))
    return _solbound.half_widths_from_digits(np.stack(values, axis=1), int(digits))


def from_networks(short, open, load, device, bounds=None, digits=4, mode="reflection",
                  exact_bounds=False, legacy_magnitude_side=False):
    """Evaluates four one-port skrf.Network objects of raw (uncorrected) readings on the same
    frequencies. The display-resolution half-widths are derived from `digits` mantissa decimals
    of each reading's dB and degree value (display_half_widths); the frequency is kept (Hz)."""
    networks = (short, open, load, device)
    names = ("short", "open", "load", "device")
    readings = [_one_port(n, name) for n, name in zip(networks, names)]
    f = np.asarray(device.f)
    for n, name in zip(networks, names):
        if len(n.f) != len(f) or not np.array_equal(np.asarray(n.f), f):
            raise ValueError("%s: the frequencies differ from the device's" % name)
    return evaluate(*readings, display_half_widths(readings, digits), bounds, mode, frequency=f,
                    exact_bounds=exact_bounds, legacy_magnitude_side=legacy_magnitude_side)
