// XQF decoding: keys, piece table, header texts and the step-record tree.
#include "Pgn/XqfReader.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace pgn {

namespace {

constexpr int kLastVersionUnencrypted = 10;
constexpr int kFirstVersionPermuted = 12;
constexpr int kMaxSquare = 89;
constexpr size_t kStepSize = 4;
constexpr size_t kLengthSize = 4;
constexpr size_t kMaxCommentBytes = 4096;  // longer comments are cut to this much

struct TextField {
    size_t offset;
    size_t room;  // bytes after the length byte
};
constexpr TextField kTitle{80, 63}, kEvent{208, 63}, kDate{272, 15}, kPlace{288, 15}, kRed{304, 15},
    kBlack{320, 15};

struct Keys {
    bool encrypted = false;
    uint8_t board = 0;     // KeyXY'
    uint8_t source = 0;    // KeyXYf'
    uint8_t target = 0;    // KeyXYt'
    uint32_t comment = 0;  // subtracted from each comment length
    uint8_t table[32] = {};
};

uint8_t Scramble(uint8_t b, uint8_t m) {
    return static_cast<uint8_t>((((((b * b) * 3 + 9) * 3 + 8) * 2 + 1) * 3 + 8) * m);
}

Keys MakeKeys(const unsigned char* h) {
    Keys keys;
    if (h[2] <= kLastVersionUnencrypted) return keys;
    keys.encrypted = true;
    const uint8_t mask = h[3], sum = h[12], xy = h[13], xyf = h[14], xyt = h[15];
    keys.board = Scramble(xy, xy);
    keys.source = Scramble(xyf, keys.board);
    keys.target = Scramble(xyt, keys.source);
    keys.comment = ((sum * 256u + xy) % 32000u + 767u) & 0xFFFFu;
    const uint8_t f[4] = {static_cast<uint8_t>((sum & mask) | h[8]), static_cast<uint8_t>((xy & mask) | h[9]),
                          static_cast<uint8_t>((xyf & mask) | h[10]),
                          static_cast<uint8_t>((xyt & mask) | h[11])};
    static const char kCopyright[] = "[(C) Copyright Mr. Dong Shiwei.]";
    for (int i = 0; i < 32; ++i) keys.table[i] = static_cast<uint8_t>(kCopyright[i] & f[i % 4]);
    return keys;
}

// The piece table: each entry a square x * 10 + y, or -1 when off the board.
void ReadPieces(const unsigned char* h, const Keys& keys, int squares[32]) {
    for (int i = 0; i < 32; ++i) {
        const int piece = keys.encrypted && h[2] >= kFirstVersionPermuted ? (keys.board + i + 1) & 31 : i;
        const int value = static_cast<uint8_t>(h[16 + i] - keys.board);
        squares[piece] = value > kMaxSquare ? -1 : value;
    }
}

std::string HeaderText(const unsigned char* h, const TextField& field) {
    size_t length = h[field.offset];
    if (length > field.room) length = field.room;
    // Some programs leave their zero padding inside the length.
    const char* text = reinterpret_cast<const char*>(h + field.offset + 1);
    return ForeignTextToGbk(std::string(text, ::strnlen(text, length)));
}

int HeaderResult(unsigned char code) {
    switch (code) {
        case 1:
            return 1;
        case 2:
            return 3;
        case 3:
        case 4:
            return 2;
        default:
            return 0;
    }
}

// The move area as the reader walks it: bytes decrypted on the way, never past the end.
class StepReader {
public:
    StepReader(const unsigned char* data, size_t size, const Keys& keys)
        : data_(data), size_(size), keys_(keys) {}

    size_t offset() const { return at_; }
    bool Has(size_t n) const { return n <= size_ - at_; }
    uint8_t Byte() {
        const uint8_t b = data_[at_];
        const uint8_t key = keys_.encrypted ? keys_.table[at_ % 32] : 0;
        ++at_;
        return static_cast<uint8_t>(b - key);
    }
    uint32_t Length() {
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(Byte()) << (8 * i);
        return v;
    }
    std::string Text(size_t n) {
        std::string out;
        out.reserve(n);
        for (size_t i = 0; i < n; ++i) out += static_cast<char>(Byte());
        return out;
    }

private:
    const unsigned char* data_;
    size_t size_;
    const Keys& keys_;
    size_t at_ = kXqfHeaderSize;
};

struct Step {
    size_t offset;
    int from, to;  // squares x * 10 + y, or -1 when not a board square
    bool next, variation;
    std::string comment;
};

enum class StepRead {
    kWhole,
    kWithoutComment,  // the step is whole, its comment is damaged: reading ends after it
    kFailed,          // the file ends inside the step
};

// Reads one step record and its comment (the reason when damaged, with where).
StepRead ReadStep(StepReader* in, int version, const Keys& keys, Step* step, std::string* reason,
                  size_t* damageAt) {
    step->offset = in->offset();
    *damageAt = step->offset;
    if (!in->Has(kStepSize)) {
        *reason = "the file ends inside a move record";
        return StepRead::kFailed;
    }
    const uint8_t source = in->Byte(), target = in->Byte(), flags = in->Byte();
    in->Byte();
    const int from = static_cast<uint8_t>(source - 0x18 - keys.source);
    const int to = static_cast<uint8_t>(target - 0x20 - keys.target);
    step->from = from > kMaxSquare ? -1 : from;
    step->to = to > kMaxSquare ? -1 : to;
    bool hasComment;
    if (version <= kLastVersionUnencrypted) {
        step->next = (flags & 0xF0) != 0;
        step->variation = (flags & 0x0F) != 0;
        hasComment = true;
    } else {
        step->next = (flags & 0x80) != 0;
        step->variation = (flags & 0x40) != 0;
        hasComment = (flags & 0x20) != 0;
    }
    step->comment.clear();
    if (!hasComment) return StepRead::kWhole;
    *damageAt = in->offset();
    if (!in->Has(kLengthSize)) {
        *reason = "the file ends inside a comment length";
        return StepRead::kWithoutComment;
    }
    const uint32_t length = static_cast<uint32_t>(in->Length() - keys.comment);
    if (!in->Has(length)) {
        *reason = "a comment length runs past the end of the file";
        return StepRead::kWithoutComment;
    }
    const std::string text = in->Text(length);
    step->comment = ForeignTextToGbk(text.substr(0, kMaxCommentBytes));
    return StepRead::kWhole;
}

std::string StepToken(const Step& step) {
    char text[32];
    std::snprintf(text, sizeof text, "%02d-%02d", step.from, step.to);
    return text;
}

void Stop(ImportedGame* game, size_t offset, const std::string& reason) {
    game->status.complete = false;
    game->status.offset = static_cast<long>(offset);
    game->status.reason = reason;
}

}  // namespace

ImportedGame ReadXqf(const unsigned char* data, size_t size) {
    ImportedGame game;
    if (size < kXqfHeaderSize) {
        Stop(&game, size, "the header is cut short (" + std::to_string(size) + " of 1024 bytes)");
        return game;
    }
    if (data[0] != 'X' || data[1] != 'Q') {
        Stop(&game, 0, "not an XQF file (no \"XQ\" at its start)");
        return game;
    }
    const int version = data[2];
    const Keys keys = MakeKeys(data);
    int squares[32];
    ReadPieces(data, keys, squares);
    std::string reason;
    if (!PieceTableToBoard(squares, &game.startBoard, &reason)) {
        game.startBoard.clear();
        Stop(&game, 16, "the piece table is damaged: " + reason);
        return game;
    }
    game.tag.title = HeaderText(data, kTitle);
    game.tag.event = HeaderText(data, kEvent);
    game.tag.date = HeaderText(data, kDate);
    game.tag.site = HeaderText(data, kPlace);
    game.tag.red = HeaderText(data, kRed);
    game.tag.black = HeaderText(data, kBlack);
    game.tag.result = HeaderResult(data[51]);

    // Depth-first tree: each record is followed by its next move's subtree (when
    // "next" is set), then by its alternative (when "variation" is set). The
    // main line is the run of records from the root while "next" holds.
    StepReader in(data, size, keys);
    size_t pending = 1;  // records the tree still announces
    bool inMainLine = true;
    bool first = true;
    while (pending > 0) {
        Step step;
        size_t damageAt = 0;
        const StepRead read = ReadStep(&in, version, keys, &step, &reason, &damageAt);
        if (read == StepRead::kFailed) {
            if (inMainLine) Stop(&game, damageAt, reason);
            break;
        }
        if (read == StepRead::kWithoutComment) {
            // The rest of the file cannot be found: this step is the last one read.
            if (inMainLine) Stop(&game, damageAt, reason);
            step.next = step.variation = false;
            pending = 1;
        }
        --pending;
        pending += (step.next ? 1 : 0) + (step.variation ? 1 : 0);
        if (step.variation) ++game.status.variationsLeftOut;
        if (!inMainLine) continue;
        if (first) {
            game.startComment = step.comment;
        } else if (step.from < 0 || step.to < 0) {
            Stop(&game, step.offset, "a move names a square off the board");
            inMainLine = false;
            continue;
        } else {
            ImportedMove move;
            move.move = TableSquaresToMove(step.from, step.to);
            move.offset = static_cast<long>(step.offset);
            move.token = StepToken(step);
            move.comment = step.comment;
            if (game.moves.empty()) {
                const int piece = PieceAt(squares, step.from);
                game.startSide = piece >= 16 ? 1 : 0;
            }
            game.moves.push_back(move);
        }
        first = false;
        inMainLine = step.next;
    }
    return game;
}

}  // namespace pgn
