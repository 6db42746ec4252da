// Backgrounds and titles.
#include "Backdrops.h"

#include <cmath>

#include "Noise.h"
#include "Textures.h"
#include "UiKit.h"

namespace assets {

namespace {

// Ridge line of mountain layer `layer` at x: its height from the top, in pixels.
float Ridge(int layer, float x, int h, int octaves = 5) {
    const float base[] = {0.50f, 0.60f, 0.74f};
    const float amp[] = {0.16f, 0.13f, 0.10f};
    const float freq[] = {0.006f, 0.009f, 0.013f};
    float n = Fbm(x * freq[layer], float(layer) * 7.3f, 900 + layer, octaves);
    float peaks = std::pow(n, 1.6f);
    return h * (base[layer] - amp[layer] * peaks * 2.2f);
}

}  // namespace

Canvas DrawBackground(int w, int h) {
    Canvas c(w, h);
    // Warm paper sky, darker toward the bottom.
    c.PaintAll([](float, float) { return 1.0f; },
               [=](float x, float y) {
                   Color paper = RicePaper(x, y, 505);
                   Color sky = Mix(Hex(0xF4E9D0), Hex(0xD8C39A), Clamp01(y / h));
                   return Mix(sky, paper, 0.3f);
               });
    // A pale red sun.
    c.FillSdf([=](float x, float y) { return SdCircle(x, y, w * 0.76f, h * 0.17f, 46); },
              Hex(0xC8442E, 0.28f));
    // Three layers of ink-wash mountains, far to near, each fading into mist below its ridge.
    const Color ink[] = {Hex(0x6E7A78, 0.30f), Hex(0x4A5552, 0.45f), Hex(0x2E3634, 0.62f)};
    for (int layer = 0; layer < 3; ++layer) {
        c.PaintAll(
            [=](float x, float y) {
                float ridge = Ridge(layer, x, h);
                if (y < ridge - 1) return 0.0f;
                float edge = Clamp01(y - ridge + 0.5f);
                // The mist follows the broad shape of the range, not every crag.
                float mist = 1.0f - SmoothStep(0.0f, h * 0.16f, y - Ridge(layer, x, h, 2));
                float texture = 0.75f + 0.25f * Fbm(x * 0.03f, y * 0.03f, 950 + layer, 4);
                return edge * (0.35f + 0.65f * mist) * texture;
            },
            [=](float, float) { return ink[layer]; });
    }
    // Darken the foot so white text and buttons stand out there.
    c.PaintAll([=](float, float y) { return SmoothStep(h * 0.7f, float(h), y) * 0.35f; },
               [](float, float) { return Hex(0x1E140C); });
    return c;
}

Canvas DrawStrip(int w, int h) {
    Canvas c(w, h);
    WoodTone tone{Hex(0x5B331C), Hex(0x34190B), 17.0f};
    // Grain runs along the strip, so it survives being stretched in height.
    c.PaintAll([](float, float) { return 1.0f; },
               [=](float x, float y) {
                   Color wood = Wood(y * 3.0f + 40, x, tone, 606);
                   float shade = 1.0f - 0.25f * std::pow(std::fabs(y / h - 0.5f) * 2, 2);
                   return Scale(wood, shade);
               });
    // Gold inlay lines near both edges.
    for (float ly : {5.0f, float(h) - 6.0f}) {
        c.FillSdf([=](float, float y) { return std::fabs(y - ly) - 1.0f; }, Hex(0xE2B857, 0.9f));
    }
    // A row of lattice diamonds along the middle.
    float cy = h / 2.0f;
    for (float cx = 20; cx < w; cx += 40) {
        c.FillSdf(
            [=](float x, float y) {
                float d = (std::fabs(x - cx) + std::fabs(y - cy)) * 0.7071f - 6.0f;
                return std::fabs(d) - 0.9f;
            },
            Hex(0xE2B857, 0.55f));
    }
    return c;
}

Canvas DrawStripPlate(int w, int h) {
    Canvas c(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f;
    auto body = [=](float x, float y) { return SdRoundBox(x, y, cx, cy, cx - 1, cy - 1, 14); };
    // Dark lacquer, a shade deeper than the strip, so its diamonds never show through the text.
    c.FillSdf(body, [=](float, float y) { return Mix(Hex(0x2E170B, 0.94f), Hex(0x150903, 0.94f), y / h); });
    // The strip's gold inlay as a rim.
    c.FillSdf([=](float x, float y) { return std::fabs(body(x, y) + 3.5f) - 0.8f; }, Hex(0xE2B857, 0.8f));
    return c;
}

Canvas DrawLogo(Fonts& fonts) {
    const int w = 520, h = 240;
    Canvas c(w, h);
    // Four large calligraphic characters in ink, with a faint gold rim.
    const char* chars[] = {"中", "国", "象", "棋"};
    for (int i = 0; i < 4; ++i) {
        float cx = 62 + i * 108.0f, cy = 92;
        DrawLabel(c, fonts, Face::Kai, 112, chars[i], cx, cy, Hex(0x1C1410), Hex(0xF6E3B0, 0.9f), true);
    }
    // Name seal under the last character.
    float sx = 440, sy = 196;
    c.FillSdf(
        [=](float x, float y) {
            float rough = (ValueNoise(x * 0.5f, y * 0.5f, 61) - 0.5f) * 1.5f;
            return SdRoundBox(x, y, sx, sy, 30, 30, 4) + rough;
        },
        Hex(0xB3261E, 0.95f));
    DrawText(c, fonts, Face::Kai, 24, "纵", sx - 13, sy - 13, Hex(0xFFF1DC), true);
    DrawText(c, fonts, Face::Kai, 24, "横", sx + 13, sy - 13, Hex(0xFFF1DC), true);
    DrawText(c, fonts, Face::Kai, 24, "楚", sx - 13, sy + 13, Hex(0xFFF1DC), true);
    DrawText(c, fonts, Face::Kai, 24, "汉", sx + 13, sy + 13, Hex(0xFFF1DC), true);
    // The product name in Latin letters.
    DrawLabel(c, fonts, Face::Latin, 40, "ZERoduz", 200, 196, Hex(0x8E1B12), Hex(0xFFF3D6, 0.8f), false);
    return c;
}

Canvas DrawTitle(Fonts& fonts, const std::string& text, int w, int h, int size) {
    Canvas c(w, h);
    float cx = w / 2.0f, cy = h / 2.0f;
    // A ribbon that fades out at both ends.
    c.PaintAll(
        [=](float x, float y) {
            float fade = 1.0f - SmoothStep(0.6f, 1.0f, std::fabs(x - cx) / (w / 2.0f));
            return Coverage(std::fabs(y - cy) - (h / 2.0f - 8)) * fade;
        },
        [=](float, float y) { return Mix(Hex(0x9C2A18, 0.9f), Hex(0x6A160A, 0.9f), Clamp01(y / h)); });
    for (float ly : {7.5f, float(h) - 8.5f}) {
        c.PaintAll(
            [=](float x, float y) {
                float fade = 1.0f - SmoothStep(0.55f, 0.98f, std::fabs(x - cx) / (w / 2.0f));
                return Coverage(std::fabs(y - ly) - 0.8f) * fade;
            },
            [](float, float) { return Hex(0xF0C860); });
    }
    DrawLabel(c, fonts, Face::Kai, size, text, cx, cy, Hex(0xFFF0CC), Hex(0x3A0A04, 0.9f), true);
    return c;
}

}  // namespace assets
