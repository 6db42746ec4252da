// The opening book: reading the records and choosing a move; see Book.h.
#include "AI/Book.h"

#include <cstdio>
#include <cstdlib>

namespace ai_Chess {

namespace {

constexpr int kBookRecordBytes = 8;

BookStruct DecodeRecord(const unsigned char* b) {
    BookStruct record;
    record.lock = static_cast<uint32_t>(b[0]) | static_cast<uint32_t>(b[1]) << 8 |
                  static_cast<uint32_t>(b[2]) << 16 | static_cast<uint32_t>(b[3]) << 24;
    record.move = static_cast<uint16_t>(b[4] | b[5] << 8);
    record.weight = static_cast<uint16_t>(b[6] | b[7] << 8);
    return record;
}

bool OnBoard(int sq) {
    const int rank = ChessData::RankOf(sq), file = ChessData::FileOf(sq);
    return rank >= ChessData::kRankTop && rank <= ChessData::kRankBottom && file >= ChessData::kFileLeft &&
           file <= ChessData::kFileRight;
}

// The move seen in the mirror; 0 for a record naming a square off the board
// (only a damaged book has one: its mirror square would not be a square at all).
int MirrorMove(int mv) {
    const int src = ChessData::Src(mv), dst = ChessData::Dst(mv);
    if (!OnBoard(src) || !OnBoard(dst)) return 0;
    return ChessData::Move(ChessData::MirrorSquare(src), ChessData::MirrorSquare(dst));
}

}  // namespace

int CompareBook(const void* a, const void* b) {
    const uint32_t lockA = static_cast<const BookStruct*>(a)->lock;
    const uint32_t lockB = static_cast<const BookStruct*>(b)->lock;
    return lockA < lockB ? -1 : lockA > lockB ? 1 : 0;
}

int COpeningBook::LoadBook(const std::string& path) {
    records_.clear();
    FILE* file = path.empty() ? nullptr : fopen(path.c_str(), "rb");
    if (file == nullptr) return 0;
    // Whole records only, and never more than kMaxBookRecords: a longer file
    // keeps its first records, a truncated one loses its partial tail.
    unsigned char bytes[kBookRecordBytes];
    while (records_.size() < static_cast<size_t>(kMaxBookRecords) &&
           fread(bytes, 1, kBookRecordBytes, file) == kBookRecordBytes) {
        records_.push_back(DecodeRecord(bytes));
    }
    fclose(file);
    return static_cast<int>(records_.size());
}

int COpeningBook::SearchBook(const Chess::PositionStruct& pos, CRand48& random) {
    if (records_.empty()) return 0;
    const BookStruct* records = records_.data();
    const int count = static_cast<int>(records_.size());

    // Step 1. Look the position up, then its mirror image.
    BookStruct probe{pos.zobrist->lock1, 0, 0};
    const void* found = bsearch(&probe, records, count, sizeof(BookStruct), CompareBook);
    bool mirrored = false;
    if (found == nullptr) {
        pos.Mirror(mirror_);
        probe.lock = mirror_.zobrist->lock1;
        found = bsearch(&probe, records, count, sizeof(BookStruct), CompareBook);
        if (found == nullptr) return 0;
        mirrored = true;
    }

    // Step 2. Back to the first record of this lock.
    int first = static_cast<int>(static_cast<const BookStruct*>(found) - records);
    while (first > 0 && records[first - 1].lock == probe.lock) --first;

    // Step 3. Keep the moves legal here, with their weights.
    int moves[kMaxBookMoves];
    int weights[kMaxBookMoves];
    int kept = 0;
    int weightSum = 0;
    for (int i = first; i < count && records[i].lock == probe.lock && kept < kMaxBookMoves; ++i) {
        const int mv = mirrored ? MirrorMove(records[i].move) : records[i].move;
        if (mv == 0 || !pos.LegalMove(mv)) continue;
        moves[kept] = mv;
        weights[kept] = records[i].weight;
        weightSum += records[i].weight;
        ++kept;
    }
    if (weightSum == 0) return 0;

    // Step 4. Weighted random choice.
    long r = random.Next() % weightSum;
    for (int i = 0; i < kept; ++i) {
        r -= weights[i];
        if (r < 0) return moves[i];
    }
    return 0;
}

}  // namespace ai_Chess
