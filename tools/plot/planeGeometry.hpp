#pragma once
// Points of the complex plane, boxes around them, and the mapping of the plane onto a chart
// with the same scale on both axes (so that circles stay circles).

#include <algorithm>

#include "plot/svgCanvas.hpp"

namespace solbound::plot {

struct PlaneXY {
  double re = 0.0;
  double im = 0.0;
};

/// The smallest box around the points included so far.
struct PlaneBox {
  bool empty = true;
  double reLo = 0.0;
  double reHi = 0.0;
  double imLo = 0.0;
  double imHi = 0.0;

  void include(PlaneXY p) {
    if (empty) {
      reLo = reHi = p.re;
      imLo = imHi = p.im;
      empty = false;
      return;
    }
    reLo = std::min(reLo, p.re);
    reHi = std::max(reHi, p.re);
    imLo = std::min(imLo, p.im);
    imHi = std::max(imHi, p.im);
  }
  void include(const PlaneBox& other) {
    if (other.empty) return;
    include(PlaneXY{other.reLo, other.imLo});
    include(PlaneXY{other.reHi, other.imHi});
  }
};

/// Plane to pixels: `dataOrigin` goes to `pixelOrigin`, `scale` pixels per unit, imaginary part
/// upward.
struct PlaneMapping {
  double scale = 1.0;
  PlaneXY dataOrigin;
  Pixel pixelOrigin;

  Pixel operator()(PlaneXY p) const {
    return {pixelOrigin.x + (p.re - dataOrigin.re) * scale,
            pixelOrigin.y - (p.im - dataOrigin.im) * scale};
  }
};

}  // namespace solbound::plot
