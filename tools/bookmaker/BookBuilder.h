// Walks the opening tree from the start position, most likely lines first:
// each position is analysed by Fairy-Stockfish with several principal
// variations at a fixed node count, the moves within a small margin of the best
// are kept with weights that fall off with their score, and their positions are
// queued with the probability of reaching them. A position whose mirror image
// is already in the book is not stored again: the engine looks mirrors up itself.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bookmaker {

struct Options {
    std::string engine = "/usr/games/fairy-stockfish";
    std::string output;
    long nodes = 200000;     // per analysis: fixed, so every run gives the same answers
    int depth = 0;           // if set, a fixed depth instead of the node count
    int multiPv = 6;
    int rootMultiPv = 44;    // every first move is analysed, so the book knows all replies to it
    int margin = 25;         // centipawns below the best move still played
    // Replies the book is prepared for: moves this far below the best are not
    // played from the book, but the positions after them are analysed too, and
    // in the first widePlies plies every analysed move is.
    int expandMargin = 60;
    int widePlies = 2;
    int halfLife = 10;       // a move this many centipawns worse gets half the weight
    int maxPly = 20;
    int maxRecords = 16000;  // the engine holds 16,384
    int jobs = 6;            // engine processes in parallel
    uint64_t seed = 1;       // breaks ties between equally likely positions
    bool verbose = false;
};

struct Record {
    uint32_t lock;
    uint16_t move;
    uint16_t weight;
};

struct Summary {
    int positions = 0;
    int maxPly = 0;
    bool failed = false;
    std::string error;
};

// Builds the records (sorted by lock, then move). Fills summary with what happened.
std::vector<Record> BuildBook(const Options& options, Summary& summary);
// Writes the 8-byte little-endian records; false if the file cannot be written whole.
bool WriteBook(const std::string& path, const std::vector<Record>& records);

}  // namespace bookmaker
