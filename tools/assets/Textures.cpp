// Procedural materials. The formulas are tuned by eye; they only need to be
// stable and cheap.
#include "Textures.h"

#include <cmath>

#include "Noise.h"

namespace assets {

Color Wood(float x, float y, const WoodTone& tone, uint32_t seed) {
    // Growth rings: distance across the grain, bent gently by low-frequency
    // noise so the lines run long and nearly straight.
    float bend =
        Fbm(x * 0.0035f, y * 0.0016f, seed, 4) * 2.6f + Fbm(x * 0.02f, y * 0.006f, seed + 5, 2) * 0.35f;
    float ring = x / tone.ringScale + bend;
    float phase = ring - std::floor(ring);
    float late = SmoothStep(0.62f, 0.92f, phase) * (1.0f - SmoothStep(0.92f, 1.0f, phase));
    float fibres = Fbm(x * 0.7f, y * 0.012f, seed + 17, 3);  // fine streaks along the grain
    float blotch = Fbm(x * 0.008f, y * 0.003f, seed + 41, 3);
    float t = Clamp01(0.32f * late + 0.45f * (fibres - 0.3f) + 0.4f * (blotch - 0.3f));
    return Mix(tone.light, tone.dark, t);
}

Color RicePaper(float x, float y, uint32_t seed) {
    float cloud = Fbm(x * 0.008f, y * 0.008f, seed, 5);
    float fibre = Fbm(x * 0.25f, y * 0.03f, seed + 3, 3) * Fbm(x * 0.03f, y * 0.25f, seed + 5, 3);
    Color base = Mix(Hex(0xF3EBD6), Hex(0xE2D3B1), Clamp01((cloud - 0.3f) * 1.4f));
    return Mix(base, Hex(0xC9B48A), Clamp01((fibre - 0.2f) * 0.9f));
}

Color Stone(float x, float y, const Color& light, const Color& dark, uint32_t seed) {
    float warp = Fbm(x * 0.005f, y * 0.005f, seed, 4) * 5.0f;
    float vein = std::fabs(std::sin((x * 0.008f + y * 0.003f + warp) * 2.2f));
    float veins = std::pow(1.0f - vein, 14.0f);
    float cloud = Fbm(x * 0.012f, y * 0.012f, seed + 9, 5);
    float grain = HashUnit(int32_t(x), int32_t(y), seed + 1) - 0.5f;
    Color c = Mix(light, dark, Clamp01((cloud - 0.3f) * 1.2f + grain * 0.06f));
    return Mix(c, Scale(dark, 0.85f), veins * 0.22f);
}

}  // namespace assets
