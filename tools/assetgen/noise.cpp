/*
 * Random values fill a square grid once, in the constructor. At blends the four grid points around
 * a position, and Fractal sums calls to At at doubling frequencies.
 */
#include "noise.h"

#include <cmath>

namespace assetgen {

ValueNoise::ValueNoise(int cells, uint64_t seed) : cells_(cells) {
  Rng rng(seed);
  values_.resize(static_cast<size_t>(cells * cells));
  for (double& v : values_) v = rng.Unit();
}

double ValueNoise::lattice(int x, int y) const {
  // Wrapped with a remainder that is made non-negative, so the noise tiles
  // for negative coordinates too.
  const int wx = ((x % cells_) + cells_) % cells_;
  const int wy = ((y % cells_) + cells_) % cells_;
  return values_[static_cast<size_t>(wy * cells_ + wx)];
}

double ValueNoise::At(double x, double y) const {
  // Floor, not a plain cast, keeps the fraction in 0..1 below zero: x = -0.25 gives cell -1 and
  // fraction 0.75.
  const double fx = std::floor(x);
  const double fy = std::floor(y);
  const int ix = static_cast<int>(fx);
  const int iy = static_cast<int>(fy);
  // Zero slope at both ends hides creases where cells meet.
  const auto smooth = [](double t) { return t * t * (3.0 - 2.0 * t); };
  const double tx = smooth(x - fx);
  const double ty = smooth(y - fy);
  const double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * tx;
  const double bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * tx;
  return top + (bottom - top) * ty;
}

double ValueNoise::Fractal(double x, double y, int octaves) const {
  double sum = 0.0;
  double weight = 1.0;
  double total = 0.0;
  for (int i = 0; i < octaves; ++i) {
    sum += At(x, y) * weight;
    total += weight;
    x *= 2.0;
    y *= 2.0;
    weight *= 0.5;
  }
  // Three octaves weigh 1.75 in total, so dividing returns to 0..1; octaves must be at least 1.
  return sum / total;
}

}  // namespace assetgen
