// The support of a region's corners: the walk from a corner along a certainly convex boundary
// gives the bits of the scan over every corner, on convex regions of every shape and size
// (thin, nearly flat, nearly straight runs of corners, far from their value) and on corner sets
// that are not convex; the convexity decision itself on a few hand-made sets.

#include "evaluation/cornerSupport.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

namespace solbound {
namespace {

using Cd = std::complex<double>;

/// Corners in the order given, each less `value`.
CornerSupport supportOf(const std::vector<Complex>& corners, Cd value = {}) {
  std::vector<Cd> offsets;
  for (const Complex c : corners) offsets.push_back(Cd{c.re, c.im} - value);
  return CornerSupport(corners, offsets);
}

TEST(CornerSupport, ConvexOnlyForOneLeftTurnAround) {
  const std::vector<Complex> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  const std::vector<Complex> clockwise{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  const std::vector<Complex> straight{{0, 0}, {1, 0}, {2, 0}, {1, 1}};  // three on one line
  const std::vector<Complex> dent{{0, 0}, {2, 0}, {1, 0.5F}, {2, 2}, {0, 2}};
  // Five corners of a star, every turn to the left but twice around.
  std::vector<Complex> star;
  for (int k = 0; k < 5; ++k) {
    const double a = 2.0 * std::numbers::pi * 2 * k / 5;
    star.push_back({static_cast<float>(std::cos(a)), static_cast<float>(std::sin(a))});
  }
  EXPECT_TRUE(supportOf(square).convex());
  EXPECT_FALSE(supportOf(clockwise).convex());
  EXPECT_FALSE(supportOf(straight).convex());
  EXPECT_FALSE(supportOf(dent).convex());
  EXPECT_FALSE(supportOf(star).convex());
  EXPECT_FALSE(supportOf({{0, 0}, {1, 0}}).convex());
}

/// A convex region of `count` corners: points of an ellipse (axes a, b, turned by `tilt`) at
/// increasing angles, or a zonotope of random segments, around `centre`.
std::vector<Complex> convexCorners(std::mt19937& rng, int count, bool zonotope, Cd centre,
                                   double scale) {
  std::uniform_real_distribution<double> share(0.0, 1.0);
  std::vector<Cd> points;
  if (zonotope) {
    std::vector<Cd> segments;
    for (int k = 0; k < count / 2; ++k) {
      const double a = std::numbers::pi * share(rng);
      segments.push_back(std::polar(scale * (0.01 + share(rng)), a));
    }
    std::sort(segments.begin(), segments.end(),
              [](Cd x, Cd y) { return std::arg(x) < std::arg(y); });
    Cd p{};
    for (const Cd s : segments) p -= s;
    for (int pass = 0; pass < 2; ++pass) {
      for (const Cd s : segments) {
        points.push_back(p);
        p += pass == 0 ? 2.0 * s : -2.0 * s;
      }
    }
  } else {
    const double a = scale;
    const double b = scale * std::ldexp(share(rng), -static_cast<int>(rng() % 20));
    const Cd tilt = std::polar(1.0, 2.0 * std::numbers::pi * share(rng));
    std::vector<double> angles(static_cast<std::size_t>(count));
    for (double& t : angles) t = 2.0 * std::numbers::pi * share(rng);
    std::sort(angles.begin(), angles.end());
    for (const double t : angles) points.push_back(tilt * Cd{a * std::cos(t), b * std::sin(t)});
  }
  std::vector<Complex> corners;
  for (const Cd p : points) {
    const Complex c{static_cast<float>((centre + p).real()),
                    static_cast<float>((centre + p).imag())};
    if (corners.empty() || !(c == corners.back())) corners.push_back(c);
  }
  while (corners.size() > 1 && corners.front() == corners.back()) corners.pop_back();
  return corners;
}

TEST(CornerSupport, WalkGivesTheBitsOfEveryCorner) {
  std::mt19937 rng(20270103U);
  std::uniform_real_distribution<double> share(0.0, 1.0);
  std::uniform_int_distribution<int> countOf(1, kMaxCorners);
  long walked = 0;
  long convexSets = 0;
  for (int set = 0; set < 300000; ++set) {
    const int kind = static_cast<int>(rng() % 4);
    const double scale = std::ldexp(1.0, static_cast<int>(rng() % 60) - 40);
    const Cd value = std::polar(scale * std::ldexp(share(rng), static_cast<int>(rng() % 30)),
                                2.0 * std::numbers::pi * share(rng));
    std::vector<Complex> corners;
    if (kind == 3) {  // anything at all, mostly not convex
      for (int k = countOf(rng); k > 0; --k) {
        corners.push_back({static_cast<float>(value.real() + scale * (share(rng) - 0.5)),
                           static_cast<float>(value.imag() + scale * (share(rng) - 0.5))});
      }
    } else {
      corners =
          convexCorners(rng, countOf(rng), kind == 1, value + scale * 1e-3 * share(rng), scale);
      if (kind == 2) {  // corners nearly on the edges between others
        for (std::size_t k = 1; k + 1 < corners.size(); k += 2) {
          const Complex a = corners[k - 1];
          const Complex b = corners[k + 1];
          corners[k] = {static_cast<float>(0.5 * (double(a.re) + b.re)),
                        static_cast<float>(0.5 * (double(a.im) + b.im))};
        }
      }
    }
    const CornerSupport support = supportOf(corners, value);
    convexSets += support.convex() ? 1 : 0;
    const int n = static_cast<int>(corners.size());
    for (int k = 0; k < n; ++k) {
      // Directions of every kind, and the corner's own from the value among them.
      const Complex c = corners[std::size_t(k)];
      Cd u = std::polar(1.0, 2.0 * std::numbers::pi * share(rng));
      if (rng() % 2 == 0 && !(Cd{c.re, c.im} == value)) {
        u = (Cd{c.re, c.im} - value) / std::abs(Cd{c.re, c.im} - value);
      }
      if (rng() % 8 == 0) u = {rng() % 2 == 0 ? 1.0 : -1.0, 0.0};
      const int start = static_cast<int>(rng() % static_cast<unsigned>(n));
      const double walk = support.along(u, start);
      const double every = support.alongEveryCorner(u);
      ++walked;
      ASSERT_EQ(std::bit_cast<std::uint64_t>(walk), std::bit_cast<std::uint64_t>(every))
          << "set " << set << " kind " << kind << " corner " << k;
    }
  }
  EXPECT_GT(walked, 3000000);
  EXPECT_GT(convexSets, 60000);
}

}  // namespace
}  // namespace solbound
