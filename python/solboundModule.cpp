// The compiled part of the Python package solbound: the library's point evaluation over numpy
// arrays, the display-resolution half-widths from digits, and the program's run routine and
// input reading in a given directory.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <algorithm>
#include <array>
#include <complex>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/runFailure.hpp"
#include "driver/runEvaluation.hpp"
#include "files/runFolder.hpp"
#include "library/runInputs.hpp"
#include "solbound/displayResolution.hpp"
#include "solbound/solbound.hpp"

namespace py = pybind11;
namespace api = solbound::api;

namespace {

using Complex64 = std::complex<float>;

// Arguments of another element type or memory layout are converted to a contiguous row-major array
// of T, while one that already fits is taken without a copy. The code below depends on this, since
// it computes flat offsets from data() and never consults strides. Because of forcecast the
// conversion may lose precision, for instance from complex128 to complex64.
template <typename T>
using Array = py::array_t<T, py::array::c_style | py::array::forcecast>;

Complex64 toNumpy(api::ComplexValue z) {
  return {z.re, z.im};
}

/// The columns of Evaluation.sensitivities, in the order of the package's SENSITIVITY_NAMES.
constexpr std::array<api::ComplexValue api::Sensitivities::*, 13> kSensitivityColumns = {
    &api::Sensitivities::perDeviceDb,
    &api::Sensitivities::perShortDb,
    &api::Sensitivities::perLoadDb,
    &api::Sensitivities::perOpenDb,
    &api::Sensitivities::perDevicePhase,
    &api::Sensitivities::perShortPhase,
    &api::Sensitivities::perLoadPhase,
    &api::Sensitivities::perOpenPhase,
    &api::Sensitivities::perShortStandardPhase,
    &api::Sensitivities::perOpenStandardPhase,
    &api::Sensitivities::perShortStandardMagnitude,
    &api::Sensitivities::perLoadStandardReflection,
    &api::Sensitivities::perOpenStandardMagnitude};

/// The columns of Evaluation.bounds, in the order of the package's BOUND_NAMES.
constexpr std::array<float api::Bounds::*, 8> kBoundColumns = {
    &api::Bounds::lowerReal,      &api::Bounds::upperReal,      &api::Bounds::lowerImaginary,
    &api::Bounds::upperImaginary, &api::Bounds::lowerMagnitude, &api::Bounds::upperMagnitude,
    &api::Bounds::lowerPhase,     &api::Bounds::upperPhase};

/// Row `point` of a half_widths array (points, 4, 2): the readings short, open, load, device,
/// each with [dB, degrees].
api::ResolutionHalfWidths halfWidthsOf(const float* halfWidths, py::ssize_t point) {
  // A row holds 4 readings of 2 values, hence the stride of 8, with dB at the even places and
  // degrees at the odd ones. For point 2 the row starts at element 16 and the load's degrees,
  // w[5], are element 21. Nothing is range-checked here: checkedSettings() must have accepted the
  // shape, and point must be below its n.
  const float* w = halfWidths + 8 * point;
  return {.shortDb = w[0],
          .openDb = w[2],
          .loadDb = w[4],
          .deviceDb = w[6],
          .shortDeg = w[1],
          .openDeg = w[3],
          .loadDeg = w[5],
          .deviceDeg = w[7]};
}

/// The settings of a sweep of n points, once the half-widths (n, 4, 2) and the mode are checked.
api::EvaluationSettings checkedSettings(const Array<float>& halfWidths, py::ssize_t n,
                                        const std::array<float, 5>& bounds, int mode,
                                        bool exactBounds, bool legacyMagnitudeSide) {
  // The number of dimensions is tested first because shape(k) throws an index error of its own for
  // a dimension the array does not have. Passing this test is what entitles halfWidthsOf() to read
  // 8 floats per point through a bare pointer.
  if (halfWidths.ndim() != 3 || halfWidths.shape(0) != n || halfWidths.shape(1) != 4 ||
      halfWidths.shape(2) != 2) {
    // pybind11 turns std::invalid_argument into Python's ValueError.
    throw std::invalid_argument("half_widths must have the shape (points, 4, 2)");
  }
  // The cast below would let any integer through as a ResultMode, so only the values of its two
  // enumerators may reach it.
  if (mode != 0 && mode != 1) throw std::invalid_argument("mode must be 0 or 1");
  // The five bounds are taken by position in the order of StandardBounds: short magnitude, load
  // radius, open magnitude, short phase, open phase. All are floats, so a swapped pair would still
  // compile. readRun() writes its "bounds" entry in the same order.
  return {static_cast<api::ResultMode>(mode),
          {bounds[0], bounds[1], bounds[2], bounds[3], bounds[4]},
          exactBounds,
          legacyMagnitudeSide};
}

/// The region and bound arrays of a sweep, one row per point: corners, disc, widened polygon,
/// arcs, edges and the eight bounds.
class RegionArrays {
 public:
  // Allocating numpy arrays needs the GIL, so construction has to come before any release of it.
  // The new elements are not initialised; a row has defined contents only after fill() has run for
  // it. The corners have one column more than kCorners, for the repeated first corner.
  explicit RegionArrays(py::ssize_t n)
      : cornerCount_(n),
        vertexCount_(n),
        coincident_(n),
        corners_({n, kCorners + 1}),
        polygon_({n, py::ssize_t{api::kMaxPolygonVertices}}),
        discRadius_(n),
        arcs_({n, kCorners, py::ssize_t{5}}),
        bounds_({n, py::ssize_t{8}}),
        arcVertices_({n, kCorners, py::ssize_t{2}}),
        edges_({n, kCorners, py::ssize_t{2}}) {}

  /// Row i (no Python object is touched: callable without the GIL).
  void fill(py::ssize_t i, const api::Region& g, const api::Bounds& bounds) {
    // Here and below, mutable_data() gives the address of the first element and the offset is
    // worked out by hand without a range check, so i must lie in 0 to n - 1. Different rows never
    // overlap.
    cornerCount_.mutable_data()[i] = g.cornerCount;
    vertexCount_.mutable_data()[i] = g.vertexCount;
    coincident_.mutable_data()[i] = g.coincidentEdges;
    discRadius_.mutable_data()[i] = g.discRadius;
    // The whole fixed-size array is copied, not just the first cornerCount entries, so that no
    // element of the row stays uninitialised. Python code must therefore use corner_count to know
    // where the corners end. A row has 25 entries: corner 3 of point 2 goes to element 2 * 25 + 3
    // = 53.
    for (std::size_t k = 0; k < g.corners.size(); ++k) {
      corners_.mutable_data()[(kCorners + 1) * i + static_cast<py::ssize_t>(k)] =
          toNumpy(g.corners[k]);
    }
    for (std::size_t k = 0; k < g.polygon.size(); ++k) {
      polygon_.mutable_data()[api::kMaxPolygonVertices * i + static_cast<py::ssize_t>(k)] =
          toNumpy(g.polygon[k]);
    }
    // One loop serves arcs and edges because both have kMaxCorners entries. With i = 2 and k = 3,
    // row is 24 * 2 + 3 = 51, so the arc's five floats start at element 255 and the vertex pairs
    // of arc and edge each start at element 102 of their arrays.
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
      // Vertex numbers are handed over as the library gives them, counting from 1, so Python code
      // has to subtract 1 before indexing the polygon with them.
      numbers[0] = a.startVertex;
      numbers[1] = a.endVertex;
      std::int32_t* edge = edges_.mutable_data() + row * 2;
      edge[0] = g.edges[k].firstVertex;
      edge[1] = g.edges[k].secondVertex;
    }
    // The member pointers fix which bound lands in which column. The stride of 8 and the width
    // given in the constructor must both equal the size of kBoundColumns.
    for (std::size_t k = 0; k < kBoundColumns.size(); ++k) {
      bounds_.mutable_data()[8 * i + static_cast<py::ssize_t>(k)] = bounds.*kBoundColumns[k];
    }
  }

  // Each entry refers to the array itself and no data is copied, so a later fill() would show
  // through in the dictionary. The GIL must be held. The entries join those the caller has set, so
  // these keys must stay distinct from the ones used in SweepArrays::dict() and
  // evaluateRigorous().
  void into(py::dict& out) const {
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
  }

 private:
  // Held as py::ssize_t so that the shape lists in the constructor, which also contain n, have a
  // single element type.
  static constexpr py::ssize_t kCorners = api::kMaxCorners;
  Array<std::int32_t> cornerCount_, vertexCount_, coincident_;
  Array<Complex64> corners_, polygon_;
  Array<float> discRadius_, arcs_, bounds_;
  Array<std::int32_t> arcVertices_, edges_;
};

/// The arrays evaluate() returns, one row per point.
class SweepArrays {
 public:
  // As with RegionArrays, this allocates uninitialised numpy memory and needs the GIL; fill() must
  // then run for every row before dict() hands the arrays out.
  explicit SweepArrays(py::ssize_t n)
      : value_(n),
        gamma_(n),
        errorTerms_({n, py::ssize_t{3}}),
        sensitivities_({n, py::ssize_t{13}}),
        gammaSensitivities_({n, py::ssize_t{13}}),
        regions_(n),
        meanOffset_(n),
        covariance_({n, py::ssize_t{2}, py::ssize_t{2}}),
        firstOrderExcess_(n) {}

  /// Row i from the point's results (no Python object is touched: callable without the GIL).
  void fill(py::ssize_t i, const api::PointResult& r) {
    value_.mutable_data()[i] = toNumpy(r.resultValue);
    gamma_.mutable_data()[i] = toNumpy(r.correctedGamma);
    Complex64* terms = errorTerms_.mutable_data() + 3 * i;
    terms[0] = toNumpy(r.errorTerms.directivity);
    terms[1] = toNumpy(r.errorTerms.sourceMatch);
    terms[2] = toNumpy(r.errorTerms.reflectionTracking);
    // Both tables go through the same list of member pointers, so column k stands for the same
    // input quantity in each. The literal 13 here and in the constructor's shapes must follow the
    // size of kSensitivityColumns.
    for (std::size_t k = 0; k < kSensitivityColumns.size(); ++k) {
      const py::ssize_t at = 13 * i + static_cast<py::ssize_t>(k);
      sensitivities_.mutable_data()[at] = toNumpy(r.sensitivities.*kSensitivityColumns[k]);
      gammaSensitivities_.mutable_data()[at] =
          toNumpy(r.gammaSensitivities.*kSensitivityColumns[k]);
    }
    regions_.fill(i, r.region, r.bounds);
    meanOffset_.mutable_data()[i] = toNumpy(r.statistical.meanOffset);
    // The symmetric 2 x 2 matrix is stored row by row, so the one covariance fills both
    // off-diagonal places. The matrix of point 2 occupies elements 8 to 11.
    float* c = covariance_.mutable_data() + 4 * i;
    c[0] = r.statistical.varianceReal;
    c[1] = c[2] = r.statistical.covariance;
    c[3] = r.statistical.varianceImaginary;
    firstOrderExcess_.mutable_data()[i] = r.firstOrderExcess;
  }

  // Creates Python objects, so it may be called only while the GIL is held, unlike fill().
  py::dict dict() const {
    py::dict out;
    out["value"] = value_;
    out["gamma"] = gamma_;
    out["error_terms"] = errorTerms_;
    out["sensitivities"] = sensitivities_;
    out["gamma_sensitivities"] = gammaSensitivities_;
    regions_.into(out);
    out["mean_offset"] = meanOffset_;
    out["covariance"] = covariance_;
    out["first_order_excess"] = firstOrderExcess_;
    return out;
  }

 private:
  Array<Complex64> value_, gamma_, errorTerms_, sensitivities_, gammaSensitivities_;
  RegionArrays regions_;
  Array<Complex64> meanOffset_;
  Array<float> covariance_, firstOrderExcess_;
};

/// The settings of a sweep, once the shapes of its arrays are checked: four readings of one
/// length n and half-widths shaped (n, 4, 2).
api::EvaluationSettings sweepSettings(const Array<Complex64>& shortReadings,
                                      const Array<Complex64>& openReadings,
                                      const Array<Complex64>& loadReadings,
                                      const Array<Complex64>& deviceReadings,
                                      const Array<float>& halfWidths,
                                      const std::array<float, 5>& bounds, int mode,
                                      bool exactBounds, bool legacyMagnitudeSide) {
  // size() counts all elements whatever the dimensions, so a 2 x 3 array of readings counts as 6
  // points. The device readings set n and the other arrays must agree with it, which is what
  // allows readingsOf() to index all four with the same i.
  const py::ssize_t n = deviceReadings.size();
  for (const Array<Complex64>* a : {&shortReadings, &openReadings, &loadReadings}) {
    if (a->size() != n) throw std::invalid_argument("the four readings differ in length");
  }
  return checkedSettings(halfWidths, n, bounds, mode, exactBounds, legacyMagnitudeSide);
}

/// Point i's four readings.
api::Readings readingsOf(const Array<Complex64>& shortReadings,
                         const Array<Complex64>& openReadings, const Array<Complex64>& loadReadings,
                         const Array<Complex64>& deviceReadings, py::ssize_t i) {
  // Only raw element pointers are read here, so the function can run without the GIL. The index is
  // not checked; i must be below the n that sweepSettings() established.
  auto z = [](Complex64 v) { return api::ComplexValue{v.real(), v.imag()}; };
  return {.shortReading = z(shortReadings.data()[i]),
          .openReading = z(openReadings.data()[i]),
          .loadReading = z(loadReadings.data()[i]),
          .deviceReading = z(deviceReadings.data()[i])};
}

// Works in three stages: with the GIL held it checks the shapes and allocates the output, without
// the GIL it evaluates the points one after another into their rows, and with the GIL held again
// it builds the dictionary. A wrong shape or mode therefore raises before any output is allocated
// or any reading is used.
py::dict evaluate(const Array<Complex64>& shortReadings, const Array<Complex64>& openReadings,
                  const Array<Complex64>& loadReadings, const Array<Complex64>& deviceReadings,
                  const Array<float>& halfWidths, const std::array<float, 5>& bounds, int mode,
                  bool exactBounds, bool legacyMagnitudeSide) {
  const api::EvaluationSettings settings =
      sweepSettings(shortReadings, openReadings, loadReadings, deviceReadings, halfWidths, bounds,
                    mode, exactBounds, legacyMagnitudeSide);
  const py::ssize_t n = deviceReadings.size();
  SweepArrays out(n);
  {
    // The release lasts for this inner block only; its destructor takes the GIL back before
    // out.dict() creates Python objects. Nothing in the loop may create, copy or destroy a Python
    // object, so the arrays are passed on by reference.
    py::gil_scoped_release release;
    for (py::ssize_t i = 0; i < n; ++i) {
      out.fill(
          i, api::evaluatePoint(
                 settings, readingsOf(shortReadings, openReadings, loadReadings, deviceReadings, i),
                 halfWidthsOf(halfWidths.data(), i)));
    }
  }
  return out.dict();
}

/// The check of every point's region by random draws through the exact error model (see
/// api::checkSweepByDraws): per point the draws, those inside the region and the ellipse of
/// `coverage`, and the farthest distance beyond the region.
py::dict checkByDraws(const Array<Complex64>& shortReadings, const Array<Complex64>& openReadings,
                      const Array<Complex64>& loadReadings, const Array<Complex64>& deviceReadings,
                      const Array<float>& halfWidths, const std::array<float, 5>& bounds, int mode,
                      bool legacyMagnitudeSide, std::uint64_t draws, std::uint64_t seed,
                      double coverage, unsigned threads) {
  // The literal false is exactBounds, a choice that check_by_draws does not offer.
  const api::EvaluationSettings settings =
      sweepSettings(shortReadings, openReadings, loadReadings, deviceReadings, halfWidths, bounds,
                    mode, false, legacyMagnitudeSide);
  // Written as a negated condition so that a NaN is refused too: both comparisons are false for
  // it, whereas a test for coverage <= 0 or >= 1 would let it pass. The end points 0 and 1 are
  // refused as well.
  if (!(coverage > 0.0 && coverage < 1.0)) {
    throw std::invalid_argument("coverage must lie between 0 and 1");
  }
  const py::ssize_t n = deviceReadings.size();
  // The library takes spans of whole structures, while the readings arrive as four separate
  // arrays, so they are regrouped here. This also means that the threads of the sweep work on C++
  // memory only and touch no numpy array.
  std::vector<api::Readings> readings;
  std::vector<api::ResolutionHalfWidths> widths;
  readings.reserve(static_cast<std::size_t>(n));
  widths.reserve(static_cast<std::size_t>(n));
  for (py::ssize_t i = 0; i < n; ++i) {
    readings.push_back(readingsOf(shortReadings, openReadings, loadReadings, deviceReadings, i));
    widths.push_back(halfWidthsOf(halfWidths.data(), i));
  }
  // Sized like the readings because the library stops at the smallest of its three spans; a
  // shorter vector would silently leave points unchecked.
  std::vector<api::DrawCheck> checks(readings.size());
  {
    py::gil_scoped_release release;
    // The braces fill DrawCheckSettings by position: draws, seed, coverage, threads. The first two
    // share a type, so swapping them would compile.
    api::checkSweepByDraws(settings, readings, widths, {draws, seed, coverage, threads}, checks);
  }
  // Allocated only now, after the inner block has ended and the GIL is held again.
  Array<std::int64_t> drawn(n), inRegion(n), inEllipse(n);
  Array<double> excess(n);
  for (py::ssize_t i = 0; i < n; ++i) {
    const api::DrawCheck& c = checks[static_cast<std::size_t>(i)];
    drawn.mutable_data()[i] = static_cast<std::int64_t>(c.draws);
    inRegion.mutable_data()[i] = static_cast<std::int64_t>(c.insideRegion);
    inEllipse.mutable_data()[i] = static_cast<std::int64_t>(c.insideEllipse);
    // A NaN is passed on unchanged: it marks a point with draws whose exact value was not a
    // number, so Python code taking a maximum over this column has to allow for it.
    excess.mutable_data()[i] = c.largestExcess;
  }
  py::dict out;
  out["draws"] = drawn;
  out["inside_region"] = inRegion;
  out["inside_ellipse"] = inEllipse;
  out["largest_excess"] = excess;
  return out;
}

/// The rigorous bounds of every point from its displayed readings (points, 4, 2): per reading
/// [short, open, load, device] its dB and degree values.
py::dict evaluateRigorous(const Array<double>& displayed, const Array<float>& halfWidths,
                          const std::array<float, 5>& bounds, int mode, bool legacyMagnitudeSide) {
  // The -1 stands for a wrong number of dimensions. As n < 0 is tested first below, shape(1) and
  // shape(2) are asked only of a three-dimensional array. Zero points are accepted and give arrays
  // with no rows.
  const py::ssize_t n = displayed.ndim() == 3 ? displayed.shape(0) : -1;
  if (n < 0 || displayed.shape(1) != 4 || displayed.shape(2) != 2) {
    throw std::invalid_argument("displayed must have the shape (points, 4, 2)");
  }
  // Checks that the half-widths have the same n as the displayed readings, so that both can be
  // read with one index. The literal false is exactBounds; the rigorous bounds are rounded outward
  // without it.
  const api::EvaluationSettings settings =
      checkedSettings(halfWidths, n, bounds, mode, false, legacyMagnitudeSide);
  constexpr py::ssize_t kPieces = api::kMaxRigorousPieces;
  // Taken from the type of the generators member, so the array's shape and the offsets below
  // follow the library if that count changes.
  constexpr auto kGenerators =
      static_cast<py::ssize_t>(std::tuple_size_v<decltype(api::RigorousPiece::generators)>);
  Array<Complex64> value(n);
  Array<std::int32_t> failure(n), pieceCount(n);
  RegionArrays regions(n);
  Array<std::complex<double>> centres({n, kPieces}), generators({n, kPieces, kGenerators});
  Array<double> radii({n, kPieces});
  const double* shown = displayed.data();
  const float* h = halfWidths.data();
  for (py::ssize_t i = 0; i < n; ++i) {
    const double* d = shown + 8 * i;  // [short, open, load, device] x [dB, degrees]
    const api::DisplayedReadings readings{.shortReading = {d[0], d[1]},
                                          .openReading = {d[2], d[3]},
                                          .loadReading = {d[4], d[5]},
                                          .deviceReading = {d[6], d[7]}};
    const api::RigorousResult r =
        api::evaluateRigorousPoint(settings, readings, halfWidthsOf(h, i));
    value.mutable_data()[i] = toNumpy(r.resultValue);
    failure.mutable_data()[i] = static_cast<std::int32_t>(r.failure);
    pieceCount.mutable_data()[i] = r.pieceCount;
    // All kPieces slots are copied, including those beyond pieceCount, so that every output
    // element is defined. Python code must look at the first piece_count pieces only, and at none
    // where that count is 0.
    for (py::ssize_t k = 0; k < kPieces; ++k) {
      const api::RigorousPiece& piece = r.pieces[static_cast<std::size_t>(k)];
      centres.mutable_data()[kPieces * i + k] = {piece.centre.re, piece.centre.im};
      radii.mutable_data()[kPieces * i + k] = piece.radius;
      for (py::ssize_t g = 0; g < kGenerators; ++g) {
        const api::ComplexDouble z = piece.generators[static_cast<std::size_t>(g)];
        // The index runs over point, piece and generator, the last fastest. With 16 pieces of 12
        // generators, generator 3 of piece 2 of point 1 is element (16 * 1 + 2) * 12 + 3 = 219.
        generators.mutable_data()[(kPieces * i + k) * kGenerators + g] = {z.re, z.im};
      }
    }
    // The row is filled even for a point without an enclosure. Its bounds are then NaN, and the
    // entry in failure gives the cause.
    regions.fill(i, r.region, r.bounds);
  }
  py::dict out;
  out["value"] = value;
  out["failure"] = failure;
  out["piece_count"] = pieceCount;
  out["centres"] = centres;
  out["generators"] = generators;
  out["radii"] = radii;
  regions.into(out);
  return out;
}

/// Half-widths of values shown with `digits` mantissa decimals: values (..., 2) of dB and
/// degrees, in double precision as the analyser has them.
Array<float> halfWidthsFromDigits(const Array<double>& values, int digits) {
  // halfUnitOfLastDecimal() is specified for 0 to 9 decimals only, so other values are refused
  // before it is called.
  if (digits < 0 || digits > 9) throw std::invalid_argument("digits must be from 0 to 9");
  // The factor depends on the digits alone and is shared by all values; the exponent is found per
  // value. With 4 digits the factor is 0.00005, and 12.345, shown as 1.2345E+1, has exponent 1,
  // which gives a half-width of 10 * 0.00005 = 0.0005.
  const float factor = api::halfUnitOfLastDecimal(digits);
  // The result takes the shape of the input, whatever its dimensions. dB and degree values are
  // treated alike, so the length of the last dimension does not matter to the calculation.
  Array<float> out(std::vector<py::ssize_t>(values.shape(), values.shape() + values.ndim()));
  const double* in = values.data();
  float* to = out.mutable_data();
  // A flat walk keeps the elements paired because both arrays are contiguous, row-major and of one
  // shape. A value of 0 has display exponent 0, so its half-width is the factor itself.
  for (py::ssize_t i = 0; i < values.size(); ++i) {
    to[i] = api::resolutionHalfWidth(api::displayExponent(in[i], digits), factor);
  }
  return out;
}

/// The program's run in `directory`; its failure raised as InputFailure or OutputFailure.
void run(const std::string& directory, bool exactBounds, bool legacyMagnitudeSide,
         bool rigorousBounds) {
  // C's stdout has a buffer separate from that of Python's sys.stdout. Flushing it first puts out
  // whatever is still pending there before the run adds its own output.
  std::fflush(stdout);
  const solbound::RunFolder folder(directory);
  solbound::EvaluationOptions options;
  options.exactBounds = exactBounds;
  options.legacyMagnitudeSide = legacyMagnitudeSide;
  options.rigorousBounds = rigorousBounds;
  // The flush sits in a destructor so that it also happens when evaluateRun() throws: messages
  // printed before a failure then appear before Python sees the exception.
  struct FlushAtEnd {
    ~FlushAtEnd() {
      std::fflush(stdout);
      std::fflush(stderr);
    }
  } flush;
  solbound::evaluateRun(folder, options);
}

// Reads a run's inputs without evaluating them and lays them out in the shapes that evaluate() and
// evaluateRigorous() expect. The keys short, open, load, device, displayed, half_widths, bounds
// and mode are also the argument names of those functions in Python, so renaming one here
// separates the two.
py::dict readRun(const std::string& directory) {
  const solbound::PublicRunInputs in =
      solbound::readPublicRunInputs(solbound::RunFolder(directory));
  // The readings set n. Frequencies, half-widths and displayed readings are indexed with the same
  // k, so each must have an entry for every reading.
  const auto n = static_cast<py::ssize_t>(in.readings.size());
  py::dict out;
  out["mode"] = in.runSettings.resultMode;
  const api::StandardBounds& b = in.settings.bounds;
  // Same order as checkedSettings() unpacks. The conversions of pybind11/stl.h make a Python list
  // of it.
  out["bounds"] = std::array<float, 5>{b.shortMagnitudeDeviation, b.loadReflectionRadius,
                                       b.openMagnitudeDeviation, b.shortPhaseHalfWidthDeg,
                                       b.openPhaseHalfWidthDeg};
  out["resolution_factor"] = in.runSettings.resolutionFactor;
  Array<float> frequency(n);
  // Each array is constructed on its own because copying a py::array_t copies only the reference:
  // four copies of one array would share a single buffer and overwrite one another.
  Array<Complex64> readings[4] = {Array<Complex64>(n), Array<Complex64>(n), Array<Complex64>(n),
                                  Array<Complex64>(n)};
  Array<float> halfWidths({n, py::ssize_t{4}, py::ssize_t{2}});
  Array<double> displayed({n, py::ssize_t{4}, py::ssize_t{2}});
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
    // The inverse of halfWidthsOf(): the structure lists all dB values before the degrees, while
    // the array pairs them per reading. For point 3 the row starts at element 24 and the device's
    // degrees are element 31. Any change of order must be made in both places.
    std::copy(std::begin(row), std::end(row), halfWidths.mutable_data() + 8 * i);
    const api::DisplayedReadings& v = in.displayed[k];
    // Kept in double precision, unlike the complex readings above, because the rigorous evaluation
    // forms its enclosure around these displayed values.
    const double shown[8] = {v.shortReading.magnitudeDb,  v.shortReading.phaseDeg,
                             v.openReading.magnitudeDb,   v.openReading.phaseDeg,
                             v.loadReading.magnitudeDb,   v.loadReading.phaseDeg,
                             v.deviceReading.magnitudeDb, v.deviceReading.phaseDeg};
    std::copy(std::begin(shown), std::end(shown), displayed.mutable_data() + 8 * i);
  }
  out["short"] = readings[0];
  out["open"] = readings[1];
  out["load"] = readings[2];
  out["device"] = readings[3];
  out["frequency"] = frequency;
  out["half_widths"] = halfWidths;
  out["displayed"] = displayed;
  return out;
}

}  // namespace

// The name must match the file name of the compiled module, since Python looks for an
// initialisation function derived from it when importing.
PYBIND11_MODULE(_solbound, m) {
  m.doc() = "solbound's point evaluation (see the package solbound)";
  // The new exceptions derive from ValueError and OSError, so Python code can catch the specific
  // or the general class. A handler for ValueError thus covers both a run's bad input and the
  // shape errors raised above.
  py::register_exception<solbound::InputFailure>(m, "InputError", PyExc_ValueError);
  py::register_exception<solbound::OutputFailure>(m, "OutputError", PyExc_OSError);
  // The names are bound to the C++ parameters by position, and pybind11 compares only their
  // number. A parameter moved in one of these functions has to be moved in its list here too, or
  // keyword calls would fill the wrong one.
  m.def("evaluate", &evaluate, py::arg("short"), py::arg("open"), py::arg("load"),
        py::arg("device"), py::arg("half_widths"), py::arg("bounds"), py::arg("mode"),
        py::arg("exact_bounds"), py::arg("legacy_magnitude_side"));
  m.def("evaluate_rigorous", &evaluateRigorous, py::arg("displayed"), py::arg("half_widths"),
        py::arg("bounds"), py::arg("mode"), py::arg("legacy_magnitude_side"));
  m.def("check_by_draws", &checkByDraws, py::arg("short"), py::arg("open"), py::arg("load"),
        py::arg("device"), py::arg("half_widths"), py::arg("bounds"), py::arg("mode"),
        py::arg("legacy_magnitude_side"), py::arg("draws"), py::arg("seed"), py::arg("coverage"),
        py::arg("threads"));
  // Bound directly to the library function, so a coverage outside 0 to 1 gives NaN here, whereas
  // check_by_draws raises an error for it.
  m.def("coverage_factor", &api::coverageFactor, py::arg("coverage"));
  m.def("half_widths_from_digits", &halfWidthsFromDigits, py::arg("values"), py::arg("digits"));
  m.def("run", &run, py::arg("directory"), py::arg("exact_bounds"),
        py::arg("legacy_magnitude_side"), py::arg("rigorous_bounds") = false);
  m.def("read_run", &readRun, py::arg("directory"));
  m.attr("__version__") = SOLBOUND_VERSION;
  // Lets Python code derive the fixed column counts of the region arrays: corners has max_corners
  // + 1 columns, arcs and edges have max_corners.
  m.attr("max_corners") = api::kMaxCorners;
  m.attr("max_polygon_vertices") = api::kMaxPolygonVertices;
}
