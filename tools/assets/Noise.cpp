// Lattice hash and value noise used by every textured asset.
#include "Noise.h"

#include <cmath>

namespace assets {

// Mixes lattice coordinates and a seed into repeatable bits, scales them to 0..1, blends the four
// corners around a point, and sums such layers at rising frequency.
uint32_t Hash(int32_t x, int32_t y, uint32_t seed) {
    uint32_t h = seed * 0x9E3779B1u ^ uint32_t(x) * 0x85EBCA77u ^ uint32_t(y) * 0xC2B2AE3Du;
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    h *= 0x297A2D39u;
    h ^= h >> 15;
    return h;
}

float HashUnit(int32_t x, int32_t y, uint32_t seed) {
    // The shift leaves 24 bits, which a float holds exactly, so the largest value gives 1.
    return (Hash(x, y, seed) >> 8) / 16777215.0f;
}

float ValueNoise(float x, float y, uint32_t seed) {
    // Floor keeps cells continuous below zero: -0.25 falls in cell -1 at fraction 0.75.
    float fx = std::floor(x), fy = std::floor(y);
    int32_t ix = int32_t(fx), iy = int32_t(fy);
    float tx = x - fx, ty = y - fy;
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    float a = HashUnit(ix, iy, seed), b = HashUnit(ix + 1, iy, seed);
    float c = HashUnit(ix, iy + 1, seed), d = HashUnit(ix + 1, iy + 1, seed);
    return (a + (b - a) * tx) + ((c + (d - c) * tx) - (a + (b - a) * tx)) * ty;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
    float sum = 0, amp = 0.5f, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, seed + uint32_t(i) * 131u) * amp;
        norm += amp;
        x *= 2.03f, y *= 2.03f, amp *= 0.5f;
    }
    // Dividing by the summed weights keeps the range at 0..1; octaves must be at least 1.
    return sum / norm;
}

}  // namespace assets
