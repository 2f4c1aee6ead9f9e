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
    evaluate_rigorous_run(directory)                                its rigorous bounds
    check_by_draws(...), check_run_by_draws(directory, draws)       the regions against random
                                                                    draws of the exact model

Units: readings are raw complex reflection values; the result value is the corrected reflection
coefficient (mode "reflection") or the impedance in ohms (mode "impedance"); half-widths of the
magnitude in dB and of the phase in degrees; phases of results in radians; frequencies in Hz.

Failures: InputError (a ValueError) for a run folder that is missing or cannot be entered and
for input the program refuses; OutputError (an OSError) for result files that cannot be
replaced; ValueError, naming the argument, for arguments that cannot be evaluated.
"""

import warnings

import numpy as np

from . import _solbound
from ._solbound import InputError, OutputError

__all__ = [
    "BOUND_NAMES", "STANDARD_BOUND_NAMES", "SENSITIVITY_NAMES", "TEMPLATE_BOUNDS", "Evaluation",
    "DrawCheck", "InputError", "OutputError", "RigorousEvaluation", "__version__",
    "check_by_draws", "check_run_by_draws", "coverage_factor", "display_half_widths", "evaluate",
    "evaluate_rigorous", "evaluate_rigorous_run", "evaluate_run", "from_networks",
    "read_run", "run",
]

#: The version of the library the module was built from (that of the programs).
__version__ = _solbound.__version__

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
#: Half-widths and bounds are held in single precision; the program refuses settings beyond it.
_BEYOND_SINGLE = "beyond the largest single-precision number (3.4028235e+38)"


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
        if name not in BOUND_NAMES:
            raise ValueError("name: unknown bound %r; the bounds are %s"
                             % (name, ", ".join(BOUND_NAMES)))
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
    first_order_excess      float32 (n,): how far the exact error model, at the input
                            combinations of the region's corners, lies beyond the region, as a
                            share of the region's size (above 0.1 the program warns that the
                            bounds may not hold; NaN where the region is not finite)
    frequency               float64 (n,) in Hz, or None when not given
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

    def ellipse(self, i, coverage=0.95, samples=181):
        """The coverage ellipse of point i as complex128 points: the points x with
        (x - m)^T C^-1 (x - m) = k^2 around the statistical estimate m = value + mean_offset,
        C its covariance and k = coverage_factor(coverage) (2.448 for 0.95). It holds that
        share of a bivariate normal distribution of covariance C, which it assumes; the
        contributions themselves are uniform, so the share of real values inside differs
        (check_by_draws counts it)."""
        k = coverage_factor(coverage)
        c = np.asarray(self.covariance[i], np.float64)
        w, v = np.linalg.eigh(c)
        t = np.linspace(0.0, 2.0 * np.pi, samples)
        unit = np.stack([np.cos(t), np.sin(t)])
        xy = v @ (np.sqrt(np.clip(w, 0.0, None))[:, None] * unit) * k
        centre = complex(self.value[i]) + complex(self.mean_offset[i])
        return centre + xy[0] + 1j * xy[1]


def coverage_factor(coverage=0.95):
    """The coverage factor k of the ellipse for the coverage probability `coverage` (between 0
    and 1): sqrt(-2 ln(1 - coverage)), the root of the quantile of chi-square with two degrees
    of freedom; 2.4477 for 0.95 (k = 2 holds 86.5 % of a bivariate normal distribution)."""
    if not 0.0 < coverage < 1.0:
        raise ValueError("coverage: %r; a coverage probability lies between 0 and 1" % (coverage,))
    return float(_solbound.coverage_factor(float(coverage)))


class DrawCheck:
    """What the draws of check_by_draws gave, one row per point (n points).

    draws, inside_region, inside_ellipse    int64 (n,): draws of the point, those that fell
                                            inside the worst-case region and inside the ellipse
    largest_excess                          float64 (n,): how far the farthest draw lay beyond
                                            the region (unit of the result value), 0 if none
    share_in_region, share_in_ellipse       float64 (n,): the two counts over the draws
    outside                                 int64: the points (from 0) where a draw fell outside
    """

    def __init__(self, arrays):
        self.__dict__.update(arrays)
        self.share_in_region = self.inside_region / self.draws
        self.share_in_ellipse = self.inside_ellipse / self.draws
        self.outside = np.flatnonzero(self.inside_region < self.draws)

    def __len__(self):
        return len(self.draws)


def _bounds_tuple(bounds):
    """The five bounds of the standards in the order of STANDARD_BOUND_NAMES, as floats of
    single precision; every one a number, none negative."""
    if bounds is None:
        bounds = TEMPLATE_BOUNDS
    if isinstance(bounds, dict):
        unknown = sorted(set(map(str, bounds)) - set(STANDARD_BOUND_NAMES))
        if unknown:
            raise ValueError("bounds: unknown names %s; the bounds of the standards are %s"
                             % (", ".join(unknown), ", ".join(STANDARD_BOUND_NAMES)))
        bounds = [bounds.get(name, TEMPLATE_BOUNDS[name]) for name in STANDARD_BOUND_NAMES]
    with np.errstate(over="ignore"):
        values = [np.float32(b) for b in bounds]
    if len(values) != 5:
        raise ValueError("bounds: five values, in the order %s" % ", ".join(STANDARD_BOUND_NAMES))
    for name, v, given in zip(STANDARD_BOUND_NAMES, values, bounds):
        if not v >= 0.0:  # NaN too
            raise ValueError("bounds: %s is %s; a bound of a standard is a number of 0 or more"
                             % (name, "not a number" if np.isnan(v) else "negative (%g)" % v))
        if np.isinf(v):
            raise ValueError("bounds: %s is %g, %s" % (name, float(given), _BEYOND_SINGLE))
    return tuple(float(v) for v in values)


def _readings(arrays):
    """The four readings as complex64 arrays of one length; one-port S-parameters shaped
    (n, 1, 1), as skrf.Network.s holds them, are taken as they come."""
    readings = []
    for name, r in zip(READING_NAMES, arrays):
        r = np.asarray(r)
        if r.ndim == 3 and r.shape[1:] == (1, 1):
            r = r[:, 0, 0]
        r = np.ascontiguousarray(np.atleast_1d(r), np.complex64)
        if r.ndim != 1:
            raise ValueError("%s: one reading per point, shaped (n,) or (n, 1, 1), not %s"
                             % (name, r.shape))
        bad = np.flatnonzero(np.isnan(r.real) | np.isnan(r.imag))
        if bad.size:
            raise ValueError("%s: reading %d (from 0) is not a number" % (name, bad[0]))
        readings.append(r)
    n = len(readings[3])
    for name, r in zip(READING_NAMES, readings):
        if len(r) != n:
            raise ValueError("%s: %d readings, the device has %d" % (name, len(r), n))
    return readings


def _half_widths(half_widths, n):
    try:
        with np.errstate(over="ignore"):
            widths = np.broadcast_to(np.asarray(half_widths, np.float32), (n, 4, 2))
    except ValueError:
        raise ValueError("half_widths: shaped %s, which does not broadcast to (%d, 4, 2)"
                         % (np.shape(half_widths), n)) from None
    bad = np.argwhere(~(widths >= 0.0) | np.isinf(widths))
    if bad.size:
        at = tuple(bad[0])
        given = float(np.broadcast_to(np.asarray(half_widths, np.float64), (n, 4, 2))[at])
        raise ValueError("half_widths: the %s half-width of the %s reading at point %d (from 0) "
                         "is %g%s" % (("dB", "degree")[at[2]], READING_NAMES[at[1]], at[0], given,
                                      ", " + _BEYOND_SINGLE if np.isinf(widths[at]) else ""))
    return np.ascontiguousarray(widths)


def evaluate(short, open, load, device, half_widths, bounds=None, mode="reflection",
             frequency=None, exact_bounds=False, legacy_magnitude_side=False):
    """Evaluates every point of a sweep.

    short, open, load, device: complex arrays of equal length n (one raw reading per point,
        shaped (n,) or, as skrf.Network.s of a one-port, (n, 1, 1)), rounded to complex64
        (single precision, as the program holds them); none may be NaN.
    half_widths: display-resolution half-widths, broadcast to (n, 4, 2): per reading (rows
        READING_NAMES) the magnitude's in dB and the phase's in degrees; none negative or NaN.
    bounds: the standards' bounds, a dict with keys STANDARD_BOUND_NAMES (missing ones from
        TEMPLATE_BOUNDS) or five values in that order; None for TEMPLATE_BOUNDS. None may be
        negative or NaN.
    mode: "reflection" (0) or "impedance" (1, ohms referred to 50 ohms).
    exact_bounds: the program's --exact-bounds (exact polar bounds, every bound rounded outward).
    legacy_magnitude_side: the program's --legacy-magnitude-side (the standards' magnitudes from 1
        up to 1 + deviation, as the legacy program took them, instead of down to 1 - deviation,
        a passive standard's; for comparison with archived files only).
    frequency: in Hz, kept as Evaluation.frequency.
    Raises ValueError naming the argument that cannot be evaluated.
    """
    readings = _readings((short, open, load, device))
    widths = _half_widths(half_widths, len(readings[3]))
    if mode not in _MODES:
        raise ValueError("mode: %r is neither 'reflection' nor 'impedance'" % (mode,))
    arrays = _solbound.evaluate(*readings, widths, _bounds_tuple(bounds), _MODES[mode],
                                bool(exact_bounds), bool(legacy_magnitude_side))
    if frequency is not None:
        frequency = np.asarray(frequency, np.float64)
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
        these values in double precision, its half-widths widened by a unit in their last place
        to cover the decimal text they were read from).
    half_widths, bounds, mode, legacy_magnitude_side: as for evaluate().
    """
    shown = np.ascontiguousarray(np.asarray(displayed, np.float64))
    if shown.ndim != 3 or shown.shape[1:] != (4, 2):
        raise ValueError("displayed: shaped %s, not (n, 4, 2)" % (shown.shape,))
    widths = _half_widths(half_widths, shown.shape[0])
    if mode not in _MODES:
        raise ValueError("mode: %r is neither 'reflection' nor 'impedance'" % (mode,))
    arrays = _solbound.evaluate_rigorous(shown, widths, _bounds_tuple(bounds), _MODES[mode],
                                         bool(legacy_magnitude_side))
    if frequency is not None:
        frequency = np.asarray(frequency, np.float64)
    return RigorousEvaluation(arrays, _MODES[mode], frequency)


def check_by_draws(short, open, load, device, half_widths, bounds=None, mode="reflection",
                   draws=10000, seed=1, coverage=0.95, legacy_magnitude_side=False, threads=0):
    """Checks every point's region by random draws (Monte Carlo): `draws` draws per point of
    every input quantity within its bounds, each uniform (the readings' dB and degree values
    within their half-widths, the standards' phases within theirs, the short's and the open's
    magnitudes over their deviation on the side in force, below 1 unless
    legacy_magnitude_side, the load's reflection uniform in its disc), each carried through
    the exact error model, not the linearised one of the region. Arguments as evaluate();
    coverage: that of the ellipse the draws are counted against. The same seed gives the
    same counts whatever the threads (0: as many as the machine runs at once). Returns a
    DrawCheck. Raises ValueError naming an argument that cannot be checked."""
    readings = _readings((short, open, load, device))
    widths = _half_widths(half_widths, len(readings[3]))
    if mode not in _MODES:
        raise ValueError("mode: %r is neither 'reflection' nor 'impedance'" % (mode,))
    if int(draws) < 1:
        raise ValueError("draws: %r; at least one draw per point" % (draws,))
    coverage_factor(coverage)
    return DrawCheck(_solbound.check_by_draws(
        *readings, widths, _bounds_tuple(bounds), _MODES[mode], bool(legacy_magnitude_side),
        int(draws), int(seed), float(coverage), int(threads)))


def check_run_by_draws(directory, draws=10000, seed=1, coverage=0.95,
                       legacy_magnitude_side=False, threads=0):
    """check_by_draws() on the inputs of a run directory (read_run)."""
    r = read_run(directory)
    return check_by_draws(r["short"], r["open"], r["load"], r["device"], r["half_widths"],
                          r["bounds"], r["mode"], draws=draws, seed=seed, coverage=coverage,
                          legacy_magnitude_side=legacy_magnitude_side, threads=threads)


def run(directory, exact_bounds=False, legacy_magnitude_side=False, rigorous_bounds=False):
    """Runs the solbound program's evaluation in `directory` (INPUT.TXT, SH.SC, OP.OC, LD.LD,
    ME.ME there) and writes its files there, the same bytes as the program (exact_bounds: its
    --exact-bounds; legacy_magnitude_side: its --legacy-magnitude-side; rigorous_bounds: its
    --rigorous-bounds, not with exact_bounds). Its console lines go to the process's standard
    output and its warnings to standard error. Raises InputError where the program ends with
    status 1 (the folder missing or not enterable, input refused; nothing is written) and
    OutputError where it ends with status 3 (the result files could not be replaced), each with
    the program's message. Every file is opened relative to the directory; the process's
    working directory is left alone, so other threads may go on beside the call."""
    if exact_bounds and rigorous_bounds:
        raise ValueError("exact_bounds and rigorous_bounds exclude each other")
    _solbound.run(str(directory), bool(exact_bounds), bool(legacy_magnitude_side),
                  bool(rigorous_bounds))


def read_run(directory):
    """The inputs of a run directory as the program reads them: a dict with mode, bounds (five,
    STANDARD_BOUND_NAMES), resolution_factor, frequency (Hz, float64, from the MHz of ME.ME),
    short, open, load, device (complex64), half_widths (n, 4, 2) and displayed (n, 4, 2: the dB
    and degree values read, float64: the values of their decimal text). Writes nothing. Raises
    InputError where the program would stop with status 1."""
    r = _solbound.read_run(str(directory))
    r["frequency"] = np.asarray(r["frequency"], np.float64) * 1e6
    return r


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
        raise ValueError("%s: a one-port network is needed, not %d-port"
                         % (name, s.shape[1] if s.ndim == 3 else 0))
    return s[:, 0, 0]


def _placed_degrees(r, signed_phase):
    """The phase of r in degrees as the importer places it: from 0 to 360 (a phase of -0, or
    one just below 0 whose sum with 360 is 360 itself, is 0), or from -180 to 180 with
    signed_phase."""
    deg = np.arctan2(r.imag, r.real) * (180.0 / np.pi)
    if signed_phase:
        return deg
    deg = np.where(deg < 0.0, deg + 360.0, deg + 0.0)
    return np.where(deg < 360.0, deg, 0.0)


def display_half_widths(readings, digits=4, signed_phase=False):
    """Half-widths (n, 4, 2) of readings (4 complex arrays, short, open, load, device) shown in
    E notation with `digits` mantissa decimals, dB and degrees, as the importer's INPUT.TXT
    template makes the program derive them: 10^e * 0.5 * 10^-digits for a value d.dddd E e.
    The phases are placed as the importer places them: from 0 to 360 degrees, or from -180 to
    180 with signed_phase (the importer then writes a negative phase with 3 decimals when 4 are
    asked, and its template takes the factor of 3)."""
    values = []
    for name, r in zip(READING_NAMES, readings):
        r = np.asarray(r, np.complex128)
        db = 20.0 * np.log10(np.abs(r))
        if not np.all(np.isfinite(db)):
            raise ValueError("%s: a reading of magnitude 0 (or not a number) has no value in dB"
                             % name)
        values.append(np.stack([db, _placed_degrees(r, signed_phase)], axis=-1))
    return _solbound.half_widths_from_digits(np.stack(values, axis=1), int(digits))


def _same_grid(networks, names):
    """The device's frequencies (Hz); every network's within 1 ppm of them (1 Hz below 1 MHz),
    as the importer takes a grid."""
    f = np.asarray(networks[3].f, np.float64)
    for n, name in zip(networks[:3], names[:3]):
        g = np.asarray(n.f, np.float64)
        if len(g) != len(f):
            raise ValueError("%s: %d frequencies, the device has %d; the four networks must "
                             "share one frequency grid" % (name, len(g), len(f)))
        apart = np.abs(g - f)
        tolerance = np.maximum(1.0, 1e-6 * np.maximum(np.abs(g), np.abs(f)))
        # Compared so that a frequency that is not a number is within 1 ppm of none.
        if not np.all(apart <= tolerance):
            i = int(np.argmax(apart / tolerance))
            raise ValueError("%s: point %d (from 0) is at %.9g Hz, the device's at %.9g Hz, "
                             "%.3g ppm apart (up to %.3g ppm over the grid); the four networks "
                             "must share one frequency grid within 1 ppm"
                             % (name, i, g[i], f[i], 1e6 * apart[i] / max(abs(f[i]), 1e-300),
                                1e6 * float(np.max(apart / np.maximum(np.abs(f), 1e-300)))))
    return f


def _check_reference(networks, names, mode):
    """Impedance mode refers its results to 50 ohms: other references are refused there, and
    warned of in reflection mode, as the importer does."""
    for n, name in zip(networks, names):
        z0 = np.asarray(getattr(n, "z0", 50.0))
        if np.all(z0 == 50.0):
            continue
        shown = "%g ohms" % np.abs(z0.flat[np.argmax(z0.ravel() != 50.0)])
        if _MODES.get(mode) == 1:
            raise ValueError("%s: the reference impedance is %s; impedance mode refers the "
                             "results to 50 ohms, so its readings must have a 50-ohm reference"
                             % (name, shown))
        warnings.warn("%s: the reference impedance is %s; the reflections are evaluated as they "
                      "are, but impedance mode would take them as referred to 50 ohms"
                      % (name, shown), stacklevel=3)


def from_networks(short, open, load, device, bounds=None, digits=4, mode="reflection",
                  exact_bounds=False, legacy_magnitude_side=False, signed_phase=False):
    """Evaluates four one-port skrf.Network objects of raw (uncorrected) readings (their `s`
    shaped (n, 1, 1), as they come) on one frequency grid: each network's frequencies within
    1 ppm of the device's (1 Hz below 1 MHz). The display-resolution half-widths are derived
    from `digits` mantissa decimals of each reading's dB and degree value, the phases placed as
    the importer places them (display_half_widths); the frequency (Hz) is the device's. In
    impedance mode every network must have a 50-ohm reference. Raises ValueError naming the
    network or argument that cannot be evaluated."""
    networks = (short, open, load, device)
    readings = [_one_port(n, name) for n, name in zip(networks, READING_NAMES)]
    f = _same_grid(networks, READING_NAMES)
    _check_reference(networks, READING_NAMES, mode)
    _readings(readings)  # NaN readings named before their dB values are looked at
    # The half-widths from the readings in full, as the importer has them from the files.
    return evaluate(*readings, display_half_widths(readings, digits, signed_phase), bounds, mode,
                    frequency=f, exact_bounds=exact_bounds,
                    legacy_magnitude_side=legacy_magnitude_side)
