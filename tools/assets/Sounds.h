// Sound effects and background music synthesised as PCM: wooden knocks for
// clicks and moves, a clack for captures, a gong for check and warnings,
// plucked-string phrases for winning and losing, and a pentatonic loop in
// the manner of a guzheng for the title music. Written as 16-bit mono WAV;
// scripts/remake-assets.sh encodes them.
#pragma once

#include <string>
#include <vector>

namespace assets {

constexpr int kSampleRate = 22050;

struct Sound {
    std::string name;  // file name without extension, e.g. "makemove"
    std::vector<float> samples;
};

std::vector<Sound> MakeSounds();
// RIFF/WAVE bytes of 16-bit mono PCM at kSampleRate.
std::string WavBytes(const std::vector<float>& samples);

}  // namespace assets
