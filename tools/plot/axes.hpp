#pragma once
// Linear scales, tick positions and the drawing of a framed plot area with ticks and labels.

#include <string>
#include <vector>

#include "plot/svgCanvas.hpp"

namespace solbound::plot {

struct Interval {
  double lo = 0.0;
  double hi = 1.0;
};

/// [lo, hi] widened by `marginFraction` of its width on each side. A zero-width interval gets a
/// small width of its own (a thousandth of its value, at least 1e-6) so that it can be scaled.
Interval paddedInterval(double lo, double hi, double marginFraction);

/// Maps data values to pixels linearly: dataLo to pixelLo and dataHi to pixelHi.
struct LinearScale {
  double dataLo = 0.0;
  double dataHi = 1.0;
  double pixelLo = 0.0;
  double pixelHi = 1.0;

  double operator()(double value) const {
    return pixelLo + (value - dataLo) * (pixelHi - pixelLo) / (dataHi - dataLo);
  }
};

/// Tick values at multiples of a step of 1, 2 or 5 times a power of ten, about `approxCount`
/// of them within the interval, and the decimals their labels need.
struct Ticks {
  std::vector<double> values;
  int decimals = 0;
};
Ticks niceTicks(Interval range, int approxCount);

struct PlotArea {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  double right() const { return left + width; }
  double bottom() const { return top + height; }
};

struct Axis {
  LinearScale scale;
  Ticks ticks;
  std::string label;
};

/// Frame, light grid lines, tick marks and tick labels on the left and bottom side, and the two
/// axis labels (the y label turned upright along the left side).
void drawAxes(SvgCanvas& canvas, const PlotArea& area, const Axis& x, const Axis& y);

/// The chart title, centred above the plot area.
void drawTitle(SvgCanvas& canvas, std::string_view title);

}  // namespace solbound::plot
