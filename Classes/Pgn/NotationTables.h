// The characters of Chinese move text in the two code pages a record may use
// (GB2312 and Big5): the tables the writer picks from and the classification
// the reader applies to each two-byte character. The tables are made once from
// the UTF-8 spellings below, so no code-page bytes are typed by hand.
#pragma once

#include <cstdint>
#include <string>

namespace pgn {

// Two-byte characters for writing, all in one code page.
struct ChineseWriterTable {
    std::string redPieces[7];  // by piece type
    std::string blackPieces[7];
    std::string redNumerals[10];  // 1..9 at index 0..8, full-width space at 9
    std::string blackNumerals[10];
    std::string positions[9];   // 一..五 (a..e), 前 中 后 (+ . -), full-width space at 8
    std::string directions[4];  // 进 平 退 (+ . -), full-width space at 3
    std::string change;         // 变
};

const ChineseWriterTable& WriterTable(bool traditional);

// A Chinese character as the reader sees it: the two bytes packed with the
// first byte low. The classifiers return -1 for characters outside their class.
// Both code pages are accepted at once (GB2312 read as GBK).
inline unsigned ChineseCode(unsigned char first, unsigned char second) {
    return first | (second << 8u);
}
int ChinesePieceType(unsigned code);
int ChineseNumeral(unsigned code);       // 0..8
int ChinesePositionWord(unsigned code);  // 0..7 ("abcde+.-")
int ChineseDirection(unsigned code);     // 0 forward, 1 sideways, 2 backward
bool ChineseChangeWord(unsigned code);

}  // namespace pgn
