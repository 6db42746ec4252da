// The synthesis: damped resonators struck by noise for wood, frequency
// modulation for bells and gongs, Karplus-Strong strings for the plucked
// notes, and a small Schroeder reverb for the music.
#include "Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace assets {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kRate = float(kSampleRate);

using Buffer = std::vector<float>;

// Deterministic white noise in -1..1.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed * 2654435761u + 1) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 8388607.5f - 1.0f;
    }

private:
    uint32_t state_;
};

void AddAt(Buffer& dst, const Buffer& src, float atSeconds, float gain = 1.0f) {
    size_t start = size_t(atSeconds * kRate);
    if (dst.size() < start + src.size()) dst.resize(start + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); ++i) dst[start + i] += src[i] * gain;
}

void Normalize(Buffer& b, float peak) {
    float m = 0;
    for (float s : b) m = std::max(m, std::fabs(s));
    if (m > 0)
        for (float& s : b) s *= peak / m;
}

// Short fade-in and fade-out so no sound starts or ends with a click.
void Taper(Buffer& b, float inSeconds = 0.002f, float outSeconds = 0.01f) {
    size_t in = std::min(b.size(), size_t(inSeconds * kRate)),
           out = std::min(b.size(), size_t(outSeconds * kRate));
    for (size_t i = 0; i < in; ++i) b[i] *= float(i) / in;
    for (size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / out;
}

// A two-pole resonator (a struck mode of a wooden body) excited by `input`.
Buffer Resonate(const Buffer& input, float freq, float decaySeconds, float length) {
    Buffer out(size_t(length * kRate), 0.0f);
    float r = std::exp(-1.0f / (decaySeconds * kRate));
    float c = 2 * r * std::cos(2 * kPi * freq / kRate);
    float y1 = 0, y2 = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float x = i < input.size() ? input[i] : 0.0f;
        float y = x + c * y1 - r * r * y2;
        y2 = y1, y1 = y;
        out[i] = y * (1 - r);
    }
    return out;
}

Buffer NoiseBurst(float seconds, uint32_t seed, float lowpass = 1.0f) {
    Noise noise(seed);
    Buffer b(size_t(seconds * kRate));
    float y = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float env = std::exp(-float(i) / (b.size() * 0.3f));
        y += lowpass * (noise.Next() - y);
        b[i] = y * env;
    }
    return b;
}

// A knock on wood: a noise strike ringing a few body modes.
Buffer Knock(const std::vector<std::pair<float, float>>& modes, float decay, float length, uint32_t seed,
             float brightness = 0.6f) {
    Buffer strike = NoiseBurst(0.004f, seed, brightness);
    Buffer out(size_t(length * kRate), 0.0f);
    for (size_t m = 0; m < modes.size(); ++m) {
        Buffer ring = Resonate(strike, modes[m].first, decay / (1 + m * 0.35f), length);
        for (size_t i = 0; i < out.size(); ++i) out[i] += ring[i] * modes[m].second;
    }
    AddAt(out, NoiseBurst(0.003f, seed + 1, 0.9f), 0, 0.25f);
    Taper(out, 0.0005f, 0.01f);
    return out;
}

// Frequency-modulated bell: carrier f, modulator f * ratio, index decaying with the note.
Buffer Bell(float f, float ratio, float index, float decay, float length) {
    Buffer b(size_t(length * kRate));
    for (size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate, env = std::exp(-t / decay);
        float mod = index * env * std::sin(2 * kPi * f * ratio * t);
        b[i] = env * std::sin(2 * kPi * f * t + mod);
    }
    Taper(b, 0.001f, 0.02f);
    return b;
}

// A plucked string (Karplus-Strong) with a brightness and a decay.
Buffer Pluck(float freq, float length, uint32_t seed, float brightness = 0.5f, float damping = 0.996f) {
    Noise noise(seed);
    // The averaging filter adds half a sample of delay to the loop.
    size_t period = std::max<size_t>(2, size_t(kRate / freq));
    Buffer line(period);
    float y = 0;
    for (float& s : line) {
        y += brightness * (noise.Next() - y);
        s = y;
    }
    Buffer out(size_t(length * kRate));
    size_t pos = 0;
    float prev = 0;
    for (float& s : out) {
        float cur = line[pos];
        float next = damping * 0.5f * (cur + prev);
        prev = cur;
        line[pos] = next;
        s = cur;
        pos = (pos + 1) % period;
    }
    // The pluck's attack: a touch of the plectrum.
    AddAt(out, NoiseBurst(0.003f, seed + 7, 0.5f), 0, 0.15f);
    // The string loop keeps the noise's mean; block it so notes add no offset.
    float lastIn = 0, lastOut = 0;
    for (float& s : out) {
        float y = s - lastIn + 0.995f * lastOut;
        lastIn = s, lastOut = y, s = y;
    }
    Taper(out, 0.001f, 0.05f);
    return out;
}

float Note(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, semitonesFromA4 / 12.0f);
}

// D major pentatonic degrees (D E F# A B) counted from D4; degree 5 is D5.
float Pentatonic(int degree) {
    const int steps[5] = {0, 2, 4, 7, 9};
    int octave = degree >= 0 ? degree / 5 : -((-degree + 4) / 5);
    int idx = degree - octave * 5;
    return Note(-7 + 12 * octave + steps[idx]);
}

// --- effects ---------------------------------------------------------------

Buffer ClickWood() {
    return Knock({{2400, 1.0f}, {3900, 0.4f}}, 0.012f, 0.09f, 11, 0.8f);
}

Buffer ClickPop() {
    Buffer b(size_t(0.07f * kRate));
    float phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate;
        float f = 300 + 700 * std::exp(-t / 0.012f);
        phase += 2 * kPi * f / kRate;
        b[i] = std::sin(phase) * std::exp(-t / 0.018f);
    }
    Taper(b, 0.0005f, 0.01f);
    return b;
}

Buffer ClickBell() {
    return Bell(2093, 1.41f, 1.6f, 0.035f, 0.16f);
}

Buffer ClickBamboo() {
    return Knock({{760, 1.0f}, {1930, 0.6f}, {3100, 0.25f}}, 0.025f, 0.12f, 14, 0.5f);
}

Buffer SelectPiece() {
    return Knock({{1250, 1.0f}, {2650, 0.5f}}, 0.018f, 0.1f, 21, 0.55f);
}

// A piece set down on the board: the piece's click over the board's low thud.
Buffer MakeMove() {
    Buffer out = Knock({{1050, 1.0f}, {2300, 0.55f}, {3600, 0.2f}}, 0.03f, 0.25f, 31, 0.65f);
    AddAt(out, Knock({{170, 1.0f}, {340, 0.4f}}, 0.06f, 0.25f, 32, 0.3f), 0, 1.3f);
    Taper(out, 0.0005f, 0.03f);
    return out;
}

// A capture: two pieces clack, then the capturing piece lands hard.
Buffer Capture() {
    Buffer out = Knock({{1900, 1.0f}, {3300, 0.6f}}, 0.02f, 0.12f, 41, 0.8f);
    AddAt(out, Knock({{1500, 1.0f}, {2900, 0.5f}}, 0.02f, 0.12f, 42, 0.8f), 0.035f, 0.8f);
    AddAt(out, Knock({{950, 1.0f}, {2100, 0.5f}}, 0.035f, 0.3f, 43, 0.6f), 0.08f, 1.0f);
    AddAt(out, Knock({{150, 1.0f}, {300, 0.5f}}, 0.07f, 0.3f, 44, 0.3f), 0.08f, 1.6f);
    Taper(out, 0.0005f, 0.03f);
    return out;
}

// Check (also the warning for a move into check): a struck gong and a drum.
Buffer Check() {
    Buffer out = Bell(196, 1.4f, 3.0f, 0.35f, 1.1f);
    AddAt(out, Bell(293.7f, 2.76f, 1.5f, 0.25f, 1.0f), 0, 0.5f);
    AddAt(out, Bell(587, 1.0f, 0.3f, 0.15f, 0.8f), 0, 0.25f);
    AddAt(out, Knock({{110, 1.0f}, {180, 0.5f}}, 0.12f, 0.5f, 51, 0.3f), 0, 2.2f);
    Taper(out, 0.0005f, 0.1f);
    return out;
}

Buffer Phrase(const std::vector<std::pair<int, float>>& notes, float noteLength, float tail, uint32_t seed,
              float damping) {
    Buffer out;
    float t = 0;
    for (size_t i = 0; i < notes.size(); ++i) {
        AddAt(out, Pluck(Pentatonic(notes[i].first), noteLength + tail, seed + i, 0.55f, damping), t);
        t += notes[i].second;
    }
    return out;
}

Buffer Win() {
    Buffer out = Phrase({{0, 0.11f}, {1, 0.11f}, {2, 0.11f}, {3, 0.11f}, {4, 0.11f}, {5, 0.22f}}, 0.6f, 0.8f,
                        61, 0.997f);
    // Final chord with a gong shimmer.
    for (int d : {5, 7, 8, 10}) AddAt(out, Pluck(Pentatonic(d), 1.6f, 70 + d, 0.6f, 0.998f), 0.88f, 0.8f);
    AddAt(out, Bell(293.7f, 1.4f, 2.0f, 0.6f, 1.6f), 0.88f, 0.35f);
    Taper(out, 0.001f, 0.2f);
    return out;
}

Buffer Loss() {
    Buffer out = Phrase({{4, 0.32f}, {3, 0.32f}, {1, 0.32f}, {0, 0.5f}}, 0.9f, 0.6f, 81, 0.995f);
    AddAt(out, Pluck(Pentatonic(-5), 1.8f, 90, 0.35f, 0.997f), 1.46f, 0.9f);
    AddAt(out, Pluck(Pentatonic(-2), 1.8f, 91, 0.35f, 0.997f), 1.46f, 0.6f);
    Taper(out, 0.001f, 0.2f);
    return out;
}

// --- music ------------------------------------------------------------------

// Adds src into a looping buffer, wrapping past the end to the start.
void AddLooped(Buffer& loop, const Buffer& src, float atSeconds, float gain) {
    size_t start = size_t(atSeconds * kRate);
    for (size_t i = 0; i < src.size(); ++i) loop[(start + i) % loop.size()] += src[i] * gain;
}

// Schroeder reverb over the loop, run twice round so the tail of the end
// rings into the start and the loop joins seamlessly.
Buffer Reverb(const Buffer& dry, float wet) {
    const int combDelays[4] = {1116, 1188, 1277, 1356};
    const int allpassDelays[2] = {556, 441};
    std::vector<Buffer> combs;
    for (int d : combDelays) combs.emplace_back(size_t(d), 0.0f);
    std::vector<Buffer> allpasses;
    for (int d : allpassDelays) allpasses.emplace_back(size_t(d), 0.0f);
    std::vector<size_t> combPos(4, 0), apPos(2, 0);
    std::vector<float> combLow(4, 0.0f);
    Buffer out(dry.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < dry.size(); ++i) {
            float x = dry[i] * 0.3f, sum = 0;
            for (int c = 0; c < 4; ++c) {
                float y = combs[c][combPos[c]];
                combLow[c] = y * 0.6f + combLow[c] * 0.4f;
                combs[c][combPos[c]] = x + combLow[c] * 0.82f;
                combPos[c] = (combPos[c] + 1) % combs[c].size();
                sum += y;
            }
            for (int a = 0; a < 2; ++a) {
                float buf = allpasses[a][apPos[a]];
                float y = -sum + buf;
                allpasses[a][apPos[a]] = sum + buf * 0.5f;
                apPos[a] = (apPos[a] + 1) % allpasses[a].size();
                sum = y;
            }
            if (pass == 1) out[i] = dry[i] + wet * sum;
        }
    }
    return out;
}

// A soft drone: two slightly detuned sines with a slow swell.
Buffer Pad(float freq, float seconds) {
    Buffer b(size_t(seconds * kRate));
    for (size_t i = 0; i < b.size(); ++i) {
        float t = i / kRate, x = t / seconds;
        float env = std::sin(kPi * x);
        env *= env;
        b[i] = env * (std::sin(2 * kPi * freq * t) + 0.6f * std::sin(2 * kPi * freq * 1.003f * t) +
                      0.25f * std::sin(2 * kPi * freq * 2.001f * t));
    }
    return b;
}

Buffer Music() {
    const float beat = 0.75f;  // 80 beats a minute
    const int bars = 16;
    Buffer loop(size_t(bars * 4 * beat * kRate), 0.0f);

    // Melody: (degree, length in eighths); -100 is a rest. Four phrases, A A' B A''.
    const std::vector<std::pair<int, int>> phrases[4] = {
        {{5, 2},
         {4, 1},
         {3, 1},
         {4, 2},
         {5, 2},
         {7, 3},
         {6, 1},
         {5, 4},
         {3, 2},
         {4, 2},
         {2, 2},
         {1, 2},
         {0, 6},
         {-100, 2}},
        {{5, 2},
         {4, 1},
         {3, 1},
         {4, 2},
         {5, 2},
         {7, 3},
         {8, 1},
         {7, 4},
         {6, 2},
         {5, 2},
         {4, 2},
         {3, 1},
         {4, 1},
         {5, 6},
         {-100, 2}},
        {{7, 2},
         {8, 2},
         {9, 3},
         {8, 1},
         {7, 2},
         {5, 2},
         {6, 4},
         {4, 2},
         {5, 2},
         {3, 3},
         {2, 1},
         {3, 2},
         {4, 2},
         {2, 6},
         {-100, 2}},
        {{5, 2},
         {4, 1},
         {3, 1},
         {4, 2},
         {5, 2},
         {3, 3},
         {2, 1},
         {1, 4},
         {2, 2},
         {3, 2},
         {1, 2},
         {-1, 2},
         {0, 6},
         {-100, 2}},
    };
    float t = 0;
    uint32_t seed = 100;
    for (const auto& phrase : phrases) {
        float phraseStart = t;
        for (const auto& n : phrase) {
            float len = n.second * beat / 2;
            if (n.first != -100) {
                AddLooped(loop, Pluck(Pentatonic(n.first), len + 1.5f, seed++, 0.5f, 0.9975f), t, 0.55f);
                // A soft octave-below grace on long notes, as a second hand would add.
                if (n.second >= 4) {
                    AddLooped(loop, Pluck(Pentatonic(n.first - 5), len + 1.0f, seed++, 0.35f, 0.997f),
                              t + 0.02f, 0.18f);
                }
            }
            t += len;
        }
        t = phraseStart + 4 * 4 * beat;  // every phrase takes four bars
    }
    // Bass and drone: one root per bar.
    const int roots[bars] = {-5, -5, -2, -4, -5, -5, -2, -5, -2, -1, -4, -3, -5, -4, -2, -5};
    for (int bar = 0; bar < bars; ++bar) {
        float at = bar * 4 * beat;
        AddLooped(loop, Pluck(Pentatonic(roots[bar] - 5), 3.5f, 500 + bar, 0.3f, 0.998f), at, 0.4f);
        AddLooped(loop, Pluck(Pentatonic(roots[bar] - 2), 2.5f, 600 + bar, 0.3f, 0.997f), at + 2 * beat,
                  0.22f);
        AddLooped(loop, Pad(Pentatonic(roots[bar] - 5), 4 * beat * 1.5f), at, 0.05f);
    }
    Buffer wet = Reverb(loop, 0.55f);
    Normalize(wet, 0.7f);
    return wet;
}

}  // namespace

std::vector<Sound> MakeSounds() {
    std::vector<Sound> sounds = {
        {"click_btn1", ClickWood()},
        {"click_btn2", ClickPop()},
        {"click_btn3", ClickBell()},
        {"click_btn4", ClickBamboo()},
        {"selpiece", SelectPiece()},
        {"makemove", MakeMove()},
        {"delpiece", Capture()},
        {"check", Check()},
        {"win", Win()},
        {"loss", Loss()},
        {"bg_music", Music()},
    };
    // Knocks are short transients; tonal clicks sound louder at the same peak.
    for (Sound& s : sounds) {
        if (s.name == "bg_music") continue;
        bool tonal = s.name == "click_btn2" || s.name == "click_btn3";
        Normalize(s.samples, tonal ? 0.45f : 0.85f);
    }
    return sounds;
}

std::string WavBytes(const std::vector<float>& samples) {
    std::string out;
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(char((v >> (8 * i)) & 0xFF));
    };
    auto put16 = [&](uint16_t v) { out.push_back(char(v & 0xFF)), out.push_back(char(v >> 8)); };
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    out += "RIFF";
    put32(36 + dataBytes);
    out += "WAVEfmt ";
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(kSampleRate);
    put32(kSampleRate * 2);
    put16(2);
    put16(16);
    out += "data";
    put32(dataBytes);
    for (float s : samples) {
        float c = std::max(-1.0f, std::min(1.0f, s));
        put16(uint16_t(int16_t(std::lround(c * 32767.0f))));
    }
    return out;
}

}  // namespace assets
