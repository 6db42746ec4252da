// Deterministic noise for textures (wood grain, paper fibres, stone): a
// hash of integer lattice points, smooth value noise and fractal sums. The
// same seed always gives the same picture on every machine.
#pragma once

#include <cstdint>

namespace assets {

uint32_t Hash(int32_t x, int32_t y, uint32_t seed);
float HashUnit(int32_t x, int32_t y, uint32_t seed);  // 0..1

// Smooth value noise in 0..1.
float ValueNoise(float x, float y, uint32_t seed);
// Fractal sum of `octaves` layers of value noise, 0..1.
float Fbm(float x, float y, uint32_t seed, int octaves = 5);

}  // namespace assets
