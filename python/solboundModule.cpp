// The compiled part of the Python package solbound: the library's point evaluation over numpy
// arrays, the display-resolution half-widths from digits, and the program's run routine and
// input reading in a given directory.

#include <fcntl.h>
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>
#include <unistd.h>

#include <cerrno>
#include <complex>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/runFailure.hpp"
#include "driver/runEvaluation.hpp"
#include "library/runInputs.hpp"
#include "solbound/solbound.hpp"

namespace py = pybind11;
namespace api = solbound::api;

namespace {

using Complex64 = std::complex<float>;

template <typename T>
using Array = py::array_t<T, py::array::c_style | py::array::forcecast>;

Complex64 toNumpy(api::ComplexValue z) {
  return {z.re, z.im};
}

/// Makes `directory` the working directory for the lifetime of the object. The working directory
/// is the process's: nothing else may depend on it meanwhile. A run folder that cannot be
/// entered is unreadable input, as for the program.
class WorkingDirectory {
 public:
  explicit WorkingDirectory(const std::string& directory)
      : previous_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
    if (previous_ < 0) throw std::runtime_error("cannot open the working directory");
    if (::chdir(directory.c_str()) != 0) {
      const int error = errno;
      ::close(previous_);
      throw solbound::InputFailure("cannot enter the run folder '" + directory +
                                   "': " + std::strerror(error));
    }
  }
  ~WorkingDirectory() {
    if (::fchdir(previous_) != 0) std::perror("solbound: cannot return to the working directory");
    ::close(previous_);
  }
  WorkingDirectory(const WorkingDirectory&) = delete;
  WorkingDirectory& operator=(const WorkingDirectory&) = delete;

 private:
  int previous_;
};

/// The settings of a sweep, after the shapes of its arrays are checked: four readings of one
/// length n and half-widths shaped (n, 4, 2).
api::EvaluationSettings sweepSettings(const Array<Complex64>& shortReadings,
                                      const Array<Complex64>& openReadings,
                                      const Array<Complex64>& loadReadings,
                                      const Array<Complex64>& deviceReadings,
                                      const Array<float>& halfWidths,
                                      const std::array<float, 5>& bounds, int mode,
                                      bool exactBounds, bool legacyMagnitudeSide) {
  const py::ssize_t n = deviceReadings.size();
  for (const Array<Complex64>* a : {&shortReadings, &openReadings, &loadReadings}) {
    if (a->size() != n) throw std::invalid_argument("the four readings differ in length");
  }
  if (halfWidths.ndim() != 3 || halfWidths.shape(0) != n || halfWidths.shape(1) != 4 ||
      halfWidths.shape(2) != 2) {
    throw std::invalid_argument("half_widths must have the shape (points, 4, 2)");
  }
  if (mode != 0 && mode != 1) throw std::invalid_argument("mode must be 0 or 1");
  return {static_cast<api::ResultMode>(mode),
          {bounds[0], bounds[1], bounds[2], bounds[3], bounds[4]},
          exactBounds,
          legacyMagnitudeSide};
}

/// Point i's half-widths from the (n, 4, 2) array: [short, open, load, device] x [dB, degrees].
api::ResolutionHalfWidths halfWidthsAt(const float* h, py::ssize_t i) {
  const float* w = h + 8 * i;
  return {w[0], w[2], w[4], w[6], w[1], w[3], w[5], w[7]};
}

api::ComplexValue fromNumpy(Complex64 v) {
  return {v.real(), v.imag()};
}

/// The arrays of a sweep's results, one row per point, and the storing of one point's.
class SweepResults {
 public:
  explicit SweepResults(py::ssize_t n)
      : value_(n),
        gamma_(n),
        errorTerms_({n, py::ssize_t{3}}),
        sensitivities_({n, kSets}),
        gammaSensitivities_({n, kSets}),
        cornerCount_(n),
        vertexCount_(n),
        coincident_(n),
        corners_({n, kCorners + 1}),
        polygon_({n, py::ssize_t{api::kMaxPolygonVertices}}),
        discRadius_(n),
        arcs_({n, kCorners, py::ssize_t{5}}),
        bounds_({n, py::ssize_t{8}}),
        arcVertices_({n, kCorners, py::ssize_t{2}}),
        edges_({n, kCorners, py::ssize_t{2}}),
        meanOffset_(n),
        firstOrderExcess_(n),
        covariance_({n, py::ssize_t{2}, py::ssize_t{2}}) {}

  /// Stores point i's results (the arrays' data only: callable without the interpreter lock).
  void store(py::ssize_t i, const api::PointResult& r) {
    value_.mutable_data()[i] = toNumpy(r.resultValue);
    gamma_.mutable_data()[i] = toNumpy(r.correctedGamma);
    Complex64* terms = errorTerms_.mutable_data() + 3 * i;
    terms[0] = toNumpy(r.errorTerms.directivity);
    terms[1] = toNumpy(r.errorTerms.sourceMatch);
    terms[2] = toNumpy(r.errorTerms.reflectionTracking);
    const auto* sens = &r.sensitivities.perDeviceDb;
    const auto* gammaSens = &r.gammaSensitivities.perDeviceDb;
    for (py::ssize_t k = 0; k < kSets; ++k) {
      sensitivities_.mutable_data()[kSets * i + k] = toNumpy(sens[k]);
      gammaSensitivities_.mutable_data()[kSets * i + k] = toNumpy(gammaSens[k]);
    }
    storeRegion(i, r.region);
    std::memcpy(bounds_.mutable_data() + 8 * i, &r.bounds, sizeof r.bounds);
    meanOffset_.mutable_data()[i] = toNumpy(r.statistical.meanOffset);
    firstOrderExcess_.mutable_data()[i] = r.firstOrderExcess;
    float* c = covariance_.mutable_data() + 4 * i;
    c[0] = r.statistical.varianceReal;
    c[1] = c[2] = r.statistical.covariance;
    c[3] = r.statistical.varianceImaginary;
  }

  py::dict toDict() const {
    py::dict out;
    out["value"] = value_;
    out["gamma"] = gamma_;
    out["error_terms"] = errorTerms_;
    out["sensitivities"] = sensitivities_;
    out["gamma_sensitivities"] = gammaSensitivities_;
    out["corner_count"] = cornerCount_;
    out["corners"] = corners_;
    out["disc_radius"] = discRadius_;
    out["vertex_count"] = vertexCount_;
    out["polygon"] = polygon_;
    out["arcs"] = arcs_;
    out["arc_vertices"] = arcVertices_;
    out["edges"] = edges_;
    out["coincident_edges"] = coincident_;
    out["bounds"] = bounds_;
    out["mean_offset"] = meanOffset_;
    out["covariance"] = covariance_;
    out["first_order_excess"] = firstOrderExcess_;
    return out;
  }

 private:
  static constexpr py::ssize_t kCorners = api::kMaxCorners;
  static constexpr py::ssize_t kSets = 13;

  void storeRegion(py::ssize_t i, const api::Region& g) {
    cornerCount_.mutable_data()[i] = g.cornerCount;
    vertexCount_.mutable_data()[i] = g.vertexCount;
    coincident_.mutable_data()[i] = g.coincidentEdges;
    discRadius_.mutable_data()[i] = g.discRadius;
    for (std::size_t k = 0; k < g.corners.size(); ++k) {
      corners_.mutable_data()[(kCorners + 1) * i + static_cast<py::ssize_t>(k)] =
          toNumpy(g.corners[k]);
    }
    for (std::size_t k = 0; k < g.polygon.size(); ++k) {
      polygon_.mutable_data()[api::kMaxPolygonVertices * i + static_cast<py::ssize_t>(k)] =
          toNumpy(g.polygon[k]);
    }
    for (std::size_t k = 0; k < g.arcs.size(); ++k) {
      const api::CornerArc& a = g.arcs[k];
      const py::ssize_t row = kCorners * i + static_cast<py::ssize_t>(k);
      float* arc = arcs_.mutable_data() + row * 5;
      arc[0] = a.centre.re;
      arc[1] = a.centre.im;
      arc[2] = a.radius;
      arc[3] = a.startAngle;
      arc[4] = a.endAngle;
      std::int32_t* numbers = arcVertices_.mutable_data() + row * 2;
      numbers[0] = a.startVertex;
      numbers[1] = a.endVertex;
      std::int32_t* edge = edges_.mutable_data() + row * 2;
      edge[0] = g.edges[k].firstVertex;
      edge[1] = g.edges[k].secondVertex;
    }
  }

  Array<Complex64> value_, gamma_, errorTerms_, sensitivities_, gammaSensitivities_;
  Array<std::int32_t> cornerCount_, vertexCount_, coincident_;
  Array<Complex64> corners_, polygon_;
  Array<float> discRadius_, arcs_, bounds_;
  Array<std::int32_t> arcVertices_, edges_;
  Array<Complex64> meanOffset_;
  Array<float> firstOrderExcess_, covariance_;
};

py::dict evaluate(const Array<Complex64>& shortReadings, const Array<Complex64>& openReadings,
                  const Array<Complex64>& loadReadings, const Array<Complex64>& deviceReadings,
                  const Array<float>& halfWidths, const std::array<float, 5>& bounds, int mode,
                  bool exactBounds, bool legacyMagnitudeSide) {
  const api::EvaluationSettings settings =
      sweepSettings(shortReadings, openReadings, loadReadings, deviceReadings, halfWidths, bounds,
                    mode, exactBounds, legacyMagnitudeSide);
  const py::ssize_t n = deviceReadings.size();
  SweepResults results(n);
  const Complex64* s = shortReadings.data();
  const Complex64* o = openReadings.data();
  const Complex64* l = loadReadings.data();
  const Complex64* d = deviceReadings.data();
  {
    py::gil_scoped_release release;
    const auto z = fromNumpy;
    for (py::ssize_t i = 0; i < n; ++i) {
      results.store(i, api::evaluatePoint(settings, {z(s[i]), z(o[i]), z(l[i]), z(d[i])},
                                          halfWidthsAt(halfWidths.data(), i)));
    }
  }
  return results.toDict();
}

/// The check of every point's region by random draws through the exact error model (see
/// api::checkSweepByDraws): per point the draws, those inside the region and the ellipse of
/// `coverage`, and the farthest distance beyond the region.
py::dict checkByDraws(const Array<Complex64>& shortReadings, const Array<Complex64>& openReadings,
                      const Array<Complex64>& loadReadings, const Array<Complex64>& deviceReadings,
                      const Array<float>& halfWidths, const std::array<float, 5>& bounds, int mode,
                      bool legacyMagnitudeSide, std::uint64_t draws, std::uint64_t seed,
                      double coverage, unsigned threads) {
  const api::EvaluationSettings settings =
      sweepSettings(shortReadings, openReadings, loadReadings, deviceReadings, halfWidths, bounds,
                    mode, false, legacyMagnitudeSide);
  if (!(coverage > 0.0 && coverage < 1.0)) {
    throw std::invalid_argument("coverage must lie between 0 and 1");
  }
  const auto n = static_cast<std::size_t>(deviceReadings.size());
  std::vector<api::Readings> readings(n);
  std::vector<api::ResolutionHalfWidths> widths(n);
  for (std::size_t i = 0; i < n; ++i) {
    const auto k = static_cast<py::ssize_t>(i);
    readings[i] = {fromNumpy(shortReadings.data()[k]), fromNumpy(openReadings.data()[k]),
                   fromNumpy(loadReadings.data()[k]), fromNumpy(deviceReadings.data()[k])};
    widths[i] = halfWidthsAt(halfWidths.data(), k);
  }
  std::vector<api::DrawCheck> checks(n);
  {
    py::gil_scoped_release release;
    api::checkSweepByDraws(settings, readings, widths, {draws, seed, coverage, threads}, checks);
  }
  Array<std::int64_t> drawn(deviceReadings.size()), inRegion(deviceReadings.size()),
      inEllipse(deviceReadings.size());
  Array<double> excess(deviceReadings.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto k = static_cast<py::ssize_t>(i);
    drawn.mutable_data()[k] = static_cast<std::int64_t>(checks[i].draws);
    inRegion.mutable_data()[k] = static_cast<std::int64_t>(checks[i].insideRegion);
    inEllipse.mutable_data()[k] = static_cast<std::int64_t>(checks[i].insideEllipse);
    excess.mutable_data()[k] = checks[i].largestExcess;
  }
  py::dict out;
  out["draws"] = drawn;
  out["inside_region"] = inRegion;
  out["inside_ellipse"] = inEllipse;
  out["largest_excess"] = excess;
  return out;
}

/// Half-widths of values shown with `digits` mantissa decimals: values (..., 2) of dB and
/// degrees, in double precision as the analyser has them.
Array<float> halfWidthsFromDigits(const Array<double>& values, int digits) {
  if (digits < 0 || digits > 9) throw std::invalid_argument("digits must be from 0 to 9");
  const float factor = api::halfUnitOfLastDecimal(digits);
  Array<float> out(std::vector<py::ssize_t>(values.shape(), values.shape() + values.ndim()));
  const double* in = values.data();
  float* to = out.mutable_data();
  for (py::ssize_t i = 0; i < values.size(); ++i) {
    to[i] = api::resolutionHalfWidth(api::displayExponent(in[i], digits), factor);
  }
  return out;
}

/// The program's run in `directory`; its failure raised as InputFailure or OutputFailure.
void run(const std::string& directory, bool exactBounds, bool legacyMagnitudeSide) {
  std::fflush(stdout);
  const WorkingDirectory here(directory);
  solbound::RunOptions options;
  options.exactBounds = exactBounds;
  options.legacyMagnitudeSide = legacyMagnitudeSide;
  struct FlushAtEnd {
    ~FlushAtEnd() {
      std::fflush(stdout);
      std::fflush(stderr);
    }
  } flush;
  solbound::evaluateRun(options);
}

py::dict readRun(const std::string& directory) {
  const WorkingDirectory here(directory);
  const solbound::PublicRunInputs in = solbound::readPublicRunInputs();
  const auto n = static_cast<py::ssize_t>(in.readings.size());
  py::dict out;
  out["mode"] = in.runSettings.resultMode;
  const api::StandardBounds& b = in.settings.bounds;
  out["bounds"] = std::array<float, 5>{b.shortMagnitudeDeviation, b.loadReflectionRadius,
                                       b.openMagnitudeDeviation, b.shortPhaseHalfWidthDeg,
                                       b.openPhaseHalfWidthDeg};
  out["resolution_factor"] = in.runSettings.resolutionFactor;
  Array<float> frequency(n);
  Array<Complex64> readings[4] = {Array<Complex64>(n), Array<Complex64>(n), Array<Complex64>(n),
                                  Array<Complex64>(n)};
  Array<float> halfWidths({n, py::ssize_t{4}, py::ssize_t{2}});
  for (py::ssize_t i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    frequency.mutable_data()[i] = in.frequencies[k];
    const api::Readings& r = in.readings[k];
    readings[0].mutable_data()[i] = toNumpy(r.shortReading);
    readings[1].mutable_data()[i] = toNumpy(r.openReading);
    readings[2].mutable_data()[i] = toNumpy(r.loadReading);
    readings[3].mutable_data()[i] = toNumpy(r.deviceReading);
    const api::ResolutionHalfWidths& h = in.halfWidths[k];
    // [short, open, load, device] x [dB, degrees]
    const float row[8] = {h.shortDb, h.shortDeg, h.openDb,   h.openDeg,
                          h.loadDb,  h.loadDeg,  h.deviceDb, h.deviceDeg};
    std::memcpy(halfWidths.mutable_data() + 8 * i, row, sizeof row);
  }
  out["short"] = readings[0];
  out["open"] = readings[1];
  out["load"] = readings[2];
  out["device"] = readings[3];
  out["frequency"] = frequency;
  out["half_widths"] = halfWidths;
  return out;
}

}  // namespace

PYBIND11_MODULE(_solbound, m) {
  m.doc() = "solbound's point evaluation (see the package solbound)";
  py::register_exception<solbound::InputFailure>(m, "InputError", PyExc_ValueError);
  py::register_exception<solbound::OutputFailure>(m, "OutputError", PyExc_OSError);
  m.def("evaluate", &evaluate, py::arg("short"), py::arg("open"), py::arg("load"),
        py::arg("device"), py::arg("half_widths"), py::arg("bounds"), py::arg("mode"),
        py::arg("exact_bounds"), py::arg("legacy_magnitude_side"));
  m.def("check_by_draws", &checkByDraws, py::arg("short"), py::arg("open"), py::arg("load"),
        py::arg("device"), py::arg("half_widths"), py::arg("bounds"), py::arg("mode"),
        py::arg("legacy_magnitude_side"), py::arg("draws"), py::arg("seed"), py::arg("coverage"),
        py::arg("threads"));
  m.def("coverage_factor", &api::coverageFactor, py::arg("coverage"));
  m.def("half_widths_from_digits", &halfWidthsFromDigits, py::arg("values"), py::arg("digits"));
  m.def("run", &run, py::arg("directory"), py::arg("exact_bounds"),
        py::arg("legacy_magnitude_side"));
  m.def("read_run", &readRun, py::arg("directory"));
  m.attr("__version__") = SOLBOUND_VERSION;
  m.attr("max_corners") = api::kMaxCorners;
  m.attr("max_polygon_vertices") = api::kMaxPolygonVertices;
}
