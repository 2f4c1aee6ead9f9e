#pragma once
// The exact error model of one frequency point over its whole input box, as Taylor forms.
//
// The box: each reading's dB value and phase within its display-resolution half-width of the
// value of its decimal text (the half-width widened by the double's distance from the text), the
// short's and open's phases within their half-widths of 180 and 0 degrees and their magnitudes
// between 1 and 1 - deviation (passive side) or 1 + deviation (legacy side), the load's reflection
// anywhere in the disc of its radius. The model: a reading of magnitude 10^(dB/20) and phase
// degrees * pi/180 (pi exact); the corrected value is the Moebius map that takes the three
// standards' readings to their actual reflections, written through the cross ratio; in impedance
// mode 50 (1 + Gamma)/(1 - Gamma).

#include "common/evaluationOptions.hpp"
#include "common/pointReadings.hpp"
#include "common/runSettings.hpp"
#include "common/sensitivitySet.hpp"
#include "enclosure/taylorForm.hpp"

namespace solbound {

/// Why a point has no enclosure.
enum class EnclosureFailure {
  kNone,
  kDivisorMayVanish,  // the correction's divisor may reach 0 within the box, even split
  kMayReachOpen,      // impedance mode: the corrected reflection may reach 1 within the box
  kNotFinite,         // an input or an intermediate value is not finite
};

/// A sentence for the run's warning line.
const char* describe(EnclosureFailure failure);

/// Part of the input box: each real symbol's sub-interval [centre - halfWidth, centre +
/// halfWidth] of [-1, 1].
struct SymbolBox {
  double centre[kRealSymbolCount]{};
  double halfWidth[kRealSymbolCount]{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
};

/// What the model of a point is formed from.
struct EnclosureInputs {
  PointReadingValues readings;
  PointHalfWidths halfWidths;
  RunSettings settings;
  MagnitudeSide side = MagnitudeSide::kPassive;
};

/// The result value's form over a part of the box (the whole box by default), or why there is
/// none; `widestSymbol` names the real symbol to split when the divisor's range may reach 0.
struct BoxModel {
  TaylorForm form;
  EnclosureFailure failure = EnclosureFailure::kNone;
  int widestSymbol = -1;
};
BoxModel modelOverBox(const EnclosureInputs& inputs, const SymbolBox& box = {});

/// The pieces the box was split into until every piece has a form (one without splitting).
inline constexpr int kMaxEnclosurePieces = 16;
struct PointEnclosure {
  TaylorForm pieces[kMaxEnclosurePieces];
  int pieceCount = 0;
  EnclosureFailure failure = EnclosureFailure::kNone;
};

/// The model over the whole box; where a divisor's range may reach 0 the box is halved along
/// the symbol that widens it most, up to kMaxEnclosurePieces pieces.
PointEnclosure enclosePoint(const EnclosureInputs& inputs);

}  // namespace solbound
