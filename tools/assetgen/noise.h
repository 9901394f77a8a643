// Smooth, tiling value noise for nebulae and soft skies.
#pragma once

#include <vector>

#include "rng.h"

namespace assetgen {

class ValueNoise {
 public:
  // A lattice of `cells` x `cells` random values; the noise repeats every
  // `cells` units in both directions.
  ValueNoise(int cells, uint64_t seed);
  // Noise at (x, y) in lattice units, 0..1, smoothly interpolated.
  double At(double x, double y) const;
  // Several octaves summed, each twice as fine and half as strong; 0..1.
  double Fractal(double x, double y, int octaves) const;

 private:
  double lattice(int x, int y) const;

  int cells_;
  std::vector<double> values_;
};

}  // namespace assetgen
