// Occupancy of the board kept beside a position's squares: a bit per file in
// each rank and a bit per rank in each file, so the pieces along a line are
// found by a bit scan instead of a walk; and a bit per square for each side and
// each piece code, so the generator visits only the side's own pieces and the
// check test asks in one step whether a horse stands where it could give check.
#pragma once

#include <array>
#include <cstdint>

#include "Chess/ChessData.h"

namespace Chess {

// One bit per square 0..255, in four words of 64.
using SquareSet = std::array<uint64_t, 4>;

inline bool Intersects(const SquareSet& a, const SquareSet& b) {
    return ((a[0] & b[0]) | (a[1] & b[1]) | (a[2] & b[2]) | (a[3] & b[3])) != 0;
}

namespace detail {

constexpr bool OnBoard(int sq) {
    return sq >= 0 && sq < 256 && (sq >> 4) >= ChessData::kRankTop && (sq >> 4) <= ChessData::kRankBottom &&
           (sq & 15) >= ChessData::kFileLeft && (sq & 15) <= ChessData::kFileRight;
}

// For each king square, the squares from which a horse could give check (leg
// not yet considered): the eight of KnightCheckDelta that are on the board.
constexpr std::array<SquareSet, 256> MakeKnightCheckSquares() {
    constexpr int deltas[8] = {-33, -18, -31, -14, 14, 31, 18, 33};
    std::array<SquareSet, 256> table{};
    for (int king = 0; king < 256; ++king) {
        if (!OnBoard(king)) continue;
        for (int delta : deltas) {
            const int sq = king + delta;
            if (OnBoard(sq)) table[king][sq >> 6] |= uint64_t{1} << (sq & 63);
        }
    }
    return table;
}

inline constexpr std::array<SquareSet, 256> kKnightCheckSquares = MakeKnightCheckSquares();

}  // namespace detail

struct Occupancy {
    uint16_t ranks[16];    // bit `file` set where rank * 16 + file holds a piece
    uint16_t files[16];    // bit `rank` set likewise
    SquareSet sides[2];    // the squares of each side's pieces
    SquareSet pieces[24];  // the squares of each piece code (row 0 unused)

    void Place(int sq, int pc) { Toggle(sq, pc); }
    void Remove(int sq, int pc) { Toggle(sq, pc); }

    // The bits a move changes: the source empties, the destination fills unless it
    // held a capture, and the moved and the taken piece change squares. Applied
    // again with the same arguments it takes the move back.
    void Move(int src, int dst, int pc, int captured) {
        using ChessData::FileOf;
        using ChessData::RankOf;
        ranks[RankOf(src)] = static_cast<uint16_t>(ranks[RankOf(src)] ^ (1u << FileOf(src)));
        files[FileOf(src)] = static_cast<uint16_t>(files[FileOf(src)] ^ (1u << RankOf(src)));
        const uint64_t srcBit = uint64_t{1} << (src & 63), dstBit = uint64_t{1} << (dst & 63);
        const int srcWord = src >> 6, dstWord = dst >> 6;
        SquareSet& side = sides[pc >> 4];
        side[srcWord] ^= srcBit;
        side[dstWord] ^= dstBit;
        SquareSet& piece = pieces[pc];
        piece[srcWord] ^= srcBit;
        piece[dstWord] ^= dstBit;
        if (captured != 0) {
            sides[captured >> 4][dstWord] ^= dstBit;
            pieces[captured][dstWord] ^= dstBit;
        } else {
            ranks[RankOf(dst)] = static_cast<uint16_t>(ranks[RankOf(dst)] ^ (1u << FileOf(dst)));
            files[FileOf(dst)] = static_cast<uint16_t>(files[FileOf(dst)] ^ (1u << RankOf(dst)));
        }
    }

    // What Move changes but the sides' sets: all the check test reads. Applied
    // again with the same arguments it takes the move back.
    void MoveForCheck(int src, int dst, int pc, int captured) {
        using ChessData::FileOf;
        using ChessData::RankOf;
        ranks[RankOf(src)] = static_cast<uint16_t>(ranks[RankOf(src)] ^ (1u << FileOf(src)));
        files[FileOf(src)] = static_cast<uint16_t>(files[FileOf(src)] ^ (1u << RankOf(src)));
        const uint64_t dstBit = uint64_t{1} << (dst & 63);
        pieces[pc][src >> 6] ^= uint64_t{1} << (src & 63);
        pieces[pc][dst >> 6] ^= dstBit;
        if (captured != 0) {
            pieces[captured][dst >> 6] ^= dstBit;
        } else {
            ranks[RankOf(dst)] = static_cast<uint16_t>(ranks[RankOf(dst)] ^ (1u << FileOf(dst)));
            files[FileOf(dst)] = static_cast<uint16_t>(files[FileOf(dst)] ^ (1u << RankOf(dst)));
        }
    }

    // The occupied squares beyond `sq` in direction KingDelta[dir], as bits of its
    // rank (directions 1, 2) or file (directions 0, 3).
    template <int dir>
    unsigned Line(int sq) const {
        return LineOf<dir>(
            sq, dir == 0 || dir == 3 ? files[ChessData::FileOf(sq)] : ranks[ChessData::RankOf(sq)]);
    }
    // The same from the bits of the file (directions 0, 3) or rank (1, 2) of `sq`.
    template <int dir>
    static unsigned LineOf(int sq, unsigned lineBits) {
        const int rank = ChessData::RankOf(sq), file = ChessData::FileOf(sq);
        if (dir == 0) return lineBits & ((1u << rank) - 1);
        if (dir == 1) return lineBits & ((1u << file) - 1);
        if (dir == 2) return lineBits & (~1u << file);
        return lineBits & (~1u << rank);
    }

    // The nearest of those squares to `sq` (bits must not be 0), and the bits without it.
    template <int dir>
    static int Nearest(int sq, unsigned bits) {
        if (dir == 0) return (31 - __builtin_clz(bits)) * 16 + ChessData::FileOf(sq);
        if (dir == 1) return (sq & 0xF0) + 31 - __builtin_clz(bits);
        if (dir == 2) return (sq & 0xF0) + __builtin_ctz(bits);
        return __builtin_ctz(bits) * 16 + ChessData::FileOf(sq);
    }
    template <int dir>
    static unsigned WithoutNearest(unsigned bits) {
        return dir < 2 ? bits & ~(0x80000000u >> __builtin_clz(bits)) : bits & (bits - 1);
    }

    // The first and the second occupied square from `sq` in direction KingDelta[dir],
    // 0 where there is none: a rook's target and a cannon's.
    template <int dir>
    int First(int sq) const {
        const unsigned bits = Line<dir>(sq);
        return bits != 0 ? Nearest<dir>(sq, bits) : 0;
    }
    template <int dir>
    int Second(int sq) const {
        unsigned bits = Line<dir>(sq);
        if (bits == 0) return 0;
        bits = WithoutNearest<dir>(bits);
        return bits != 0 ? Nearest<dir>(sq, bits) : 0;
    }

private:
    void Toggle(int sq, int pc) {
        const uint64_t bit = uint64_t{1} << (sq & 63);
        const int rank = ChessData::RankOf(sq), file = ChessData::FileOf(sq);
        ranks[rank] = static_cast<uint16_t>(ranks[rank] ^ (1u << file));
        files[file] = static_cast<uint16_t>(files[file] ^ (1u << rank));
        sides[pc >> 4][sq >> 6] ^= bit;
        pieces[pc][sq >> 6] ^= bit;
    }
};

}  // namespace Chess
