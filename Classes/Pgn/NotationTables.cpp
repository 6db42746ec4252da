// Builds the Chinese notation tables from UTF-8 text with iconv on first use.
#include "Pgn/NotationTables.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <vector>

#include "Pgn/TextCodec.h"

namespace pgn {

namespace {

// One character spelled in UTF-8 for each of the two code pages.
struct Spelling {
    const char* simplified;
    const char* traditional;
};

// The index is the piece type used across the notation code (0 king to 6 pawn, the order of
// kPieceLetters), so entries must not be reordered.
constexpr Spelling kRedPieces[7] = {{"帅", "帥"}, {"仕", "仕"}, {"相", "相"}, {"马", "馬"},
                                    {"车", "車"}, {"炮", "炮"}, {"兵", "兵"}};
constexpr Spelling kBlackPieces[7] = {{"将", "將"}, {"士", "士"}, {"象", "象"}, {"马", "馬"},
                                      {"车", "車"}, {"炮", "炮"}, {"卒", "卒"}};
// One spelling serves both code pages, since Encode turns the same character into different bytes
// for each.
constexpr const char* kRedNumerals[10] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "　"};
constexpr const char* kBlackNumerals[10] = {"１", "２", "３", "４", "５", "６", "７", "８", "９", "　"};
// The order must match kTandemMarks ("abcde+.-"), because Chin2File uses the index to pick the
// mark: 前 is 5 and gives '+'.
constexpr Spelling kPositions[9] = {{"一", "一"}, {"二", "二"}, {"三", "三"}, {"四", "四"}, {"五", "五"},
                                    {"前", "前"}, {"中", "中"}, {"后", "後"}, {"　", "　"}};
constexpr Spelling kDirections[4] = {{"进", "進"}, {"平", "平"}, {"退", "退"}, {"　", "　"}};
constexpr Spelling kChange = {"变", "變"};

// Forms other programs write that our writer never uses, with the code pages
// they are accepted in.
struct ExtraForm {
    const char* utf8;
    bool inGbk;
    bool inBig5;
    // Same index the writer tables use for this meaning, so 傌 with 3 reads as a horse just as 马
    // does.
    int value;
};
constexpr ExtraForm kExtraPieces[] = {
    {"將", true, false, 0}, {"帥", true, false, 0}, {"傌", true, true, 3},
    {"馬", true, false, 3}, {"硨", true, true, 4},  {"車", true, false, 4},
    {"俥", true, false, 4}, {"包", true, true, 5},  {"砲", true, true, 5},
};
// Big5 holds both characters, and its writer table already covers 後; here the other one is
// accepted there too, and the reverse for GBK.
constexpr ExtraForm kExtraPositions[] = {{"后", false, true, 7}, {"後", true, false, 7}};
constexpr ExtraForm kExtraDirections[] = {{"進", true, false, 0}};
constexpr ExtraForm kExtraChange[] = {{"變", true, false, 1}};

// CodeOf and the readers rely on exactly two bytes per character, so a failed or odd-sized
// conversion ends the program rather than leaving a bad table.
std::string Encode(const char* utf8, const char* charset) {
    std::string out;
    if (!ConvertText("UTF-8", charset, utf8, &out) || out.size() != 2) {
        std::fprintf(stderr, "zeroduz: cannot encode notation character %s in %s\n", utf8, charset);
        std::abort();
    }
    return out;
}

ChineseWriterTable MakeWriterTable(bool traditional) {
    const char* charset = traditional ? "BIG5" : "GB2312";
    auto pick = [traditional](const Spelling& s) { return traditional ? s.traditional : s.simplified; };
    ChineseWriterTable t;
    for (int i = 0; i < 7; ++i) {
        t.redPieces[i] = Encode(pick(kRedPieces[i]), charset);
        t.blackPieces[i] = Encode(pick(kBlackPieces[i]), charset);
    }
    for (int i = 0; i < 10; ++i) {
        t.redNumerals[i] = Encode(kRedNumerals[i], charset);
        t.blackNumerals[i] = Encode(kBlackNumerals[i], charset);
    }
    for (int i = 0; i < 9; ++i) t.positions[i] = Encode(pick(kPositions[i]), charset);
    for (int i = 0; i < 4; ++i) t.directions[i] = Encode(pick(kDirections[i]), charset);
    t.change = Encode(pick(kChange), charset);
    return t;
}

// The class is part of the lookup key because one character can have two meanings: 三 is numeral 2
// (file digit '3') but also position 2 (mark 'c').
enum class CharClass { kPiece, kNumeral, kPosition, kDirection, kChange };

struct ReaderEntry {
    unsigned code;
    CharClass cls;
    int value;
};

unsigned CodeOf(const std::string& twoBytes) {
    return ChineseCode(static_cast<unsigned char>(twoBytes[0]), static_cast<unsigned char>(twoBytes[1]));
}

std::vector<ReaderEntry> MakeReaderTable() {
    std::vector<ReaderEntry> entries;
    // Entries of both pages share one list, so a move can be read without knowing which page it
    // came from.
    for (const bool traditional : {false, true}) {
        const ChineseWriterTable& t = WriterTable(traditional);
        for (int i = 0; i < 7; ++i) {
            entries.push_back({CodeOf(t.redPieces[i]), CharClass::kPiece, i});
            entries.push_back({CodeOf(t.blackPieces[i]), CharClass::kPiece, i});
        }
        // Stops before index 9, the full-width space, so a blank classifies as -1; the position
        // and direction loops leave out their last entry likewise.
        for (int i = 0; i < 9; ++i) {
            entries.push_back({CodeOf(t.redNumerals[i]), CharClass::kNumeral, i});
            entries.push_back({CodeOf(t.blackNumerals[i]), CharClass::kNumeral, i});
        }
        for (int i = 0; i < 8; ++i) entries.push_back({CodeOf(t.positions[i]), CharClass::kPosition, i});
        for (int i = 0; i < 3; ++i) entries.push_back({CodeOf(t.directions[i]), CharClass::kDirection, i});
        entries.push_back({CodeOf(t.change), CharClass::kChange, 1});
    }
    // Encodes a form only for the pages it is flagged for, since Encode aborts on a character the
    // page lacks. GBK is used because GB2312 has no traditional forms such as 馬.
    auto addExtras = [&entries](const ExtraForm* forms, size_t count, CharClass cls) {
        for (size_t i = 0; i < count; ++i) {
            if (forms[i].inGbk)
                entries.push_back({CodeOf(Encode(forms[i].utf8, "GBK")), cls, forms[i].value});
            if (forms[i].inBig5)
                entries.push_back({CodeOf(Encode(forms[i].utf8, "BIG5")), cls, forms[i].value});
        }
    };
    addExtras(kExtraPieces, std::size(kExtraPieces), CharClass::kPiece);
    addExtras(kExtraPositions, std::size(kExtraPositions), CharClass::kPosition);
    addExtras(kExtraDirections, std::size(kExtraDirections), CharClass::kDirection);
    addExtras(kExtraChange, std::size(kExtraChange), CharClass::kChange);
    return entries;
}

// Builds the list on the first call, then scans it in order; the first entry matching both code
// and class wins.
int Classify(unsigned code, CharClass cls) {
    static const std::vector<ReaderEntry> entries = MakeReaderTable();
    for (const ReaderEntry& e : entries) {
        if (e.code == code && e.cls == cls) return e.value;
    }
    return -1;
}

}  // namespace

// The first call builds both tables whichever one is asked for. The returned reference stays valid
// until the program exits.
const ChineseWriterTable& WriterTable(bool traditional) {
    static const ChineseWriterTable simplified = MakeWriterTable(false);
    static const ChineseWriterTable big5 = MakeWriterTable(true);
    return traditional ? big5 : simplified;
}

// The king is 0, so callers must test for >= 0 and not for truth.
int ChinesePieceType(unsigned code) {
    return Classify(code, CharClass::kPiece);
}
int ChineseNumeral(unsigned code) {
    return Classify(code, CharClass::kNumeral);
}
int ChinesePositionWord(unsigned code) {
    return Classify(code, CharClass::kPosition);
}
int ChineseDirection(unsigned code) {
    return Classify(code, CharClass::kDirection);
}
// The entries carry 1, so the comparison is needed: -1 for "not found" would otherwise convert to
// true.
bool ChineseChangeWord(unsigned code) {
    return Classify(code, CharClass::kChange) > 0;
}

}  // namespace pgn
