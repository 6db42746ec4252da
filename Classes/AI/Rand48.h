// The engine's own random source (private to the engine library): the 48-bit
// linear congruence of lrand48, one per engine, so that engines never share a
// sequence with each other or with the rest of the program, and so that a seed
// gives exactly the draws srand48 and lrand48 would give (the bench relies on
// that).
#pragma once

#include <cstdint>

namespace ai_Chess {

class CRand48 {
public:
    explicit CRand48(long seed = 0) { Seed(seed); }

    // As srand48: the seed's low 32 bits become the high bits of the state.
    void Seed(long seed) { state_ = static_cast<uint64_t>(static_cast<uint32_t>(seed)) << 16 | kLowBits; }

    // As lrand48: 0 .. 2^31 - 1.
    long Next() {
        state_ = (kMultiplier * state_ + kIncrement) & kStateMask;
        return static_cast<long>(state_ >> 17);
    }

private:
    static constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
    static constexpr uint64_t kIncrement = 0xB;
    static constexpr uint64_t kStateMask = (1ULL << 48) - 1;
    static constexpr uint64_t kLowBits = 0x330E;
    uint64_t state_ = 0;
};

}  // namespace ai_Chess
