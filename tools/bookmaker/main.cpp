// zeroduz-make-book: command line of the opening-book builder.
//   zeroduz-make-book --out Resources/ai/BOOK.DAT [--engine PATH] [--nodes N | --depth N]
//       [--expand-margin CP] [--wide-plies N] [--multipv N] [--root-multipv N] [--margin CP] [--max-ply N] [--max-records N] [--jobs N] [--seed N] [--verbose]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "BookBuilder.h"

namespace {

// Turns the command line into builder options, runs the walk and writes the book. Numbers pass
// through ParseNumber, which accepts text only if strtol consumes all of it and the value lies
// within the given bounds, so empty text, "12x" and out-of-range values are refused. Bad arguments
// end in Usage with status 2 before any engine starts; a failed build or write gives status 1.
bool ParseNumber(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    value = std::strtol(text, &end, 10);
    return end != text && *end == '\0' && value >= low && value <= high;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: zeroduz-make-book --out FILE [--engine PATH] [--nodes N | --depth N] [--multipv N]\n"
                 "       [--root-multipv N] [--margin CP] [--expand-margin CP] [--wide-plies N] [--half-life CP] [--max-ply N] [--max-records N] [--jobs N] [--seed N] [--verbose]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    bookmaker::Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--verbose") {
            options.verbose = true;
            continue;
        }
        // --verbose is the only option without a value, so from here on a name standing last is an
        // error.
        if (i + 1 >= argc) return Usage();
        const char* value = argv[++i];
        long n = 0;
        if (arg == "--out") {
            options.output = value;
        } else if (arg == "--engine") {
            options.engine = value;
        } else if (arg == "--nodes" && ParseNumber(value, 1, 1000000000, n)) {
            options.nodes = n;
        } else if (arg == "--depth" && ParseNumber(value, 1, 60, n)) {
            // A depth above 0 wins over the node count in the analysis, whichever of the two
            // options comes first.
            options.depth = static_cast<int>(n);
        } else if (arg == "--expand-margin" && ParseNumber(value, 0, 10000, n)) {
            options.expandMargin = static_cast<int>(n);
        } else if (arg == "--wide-plies" && ParseNumber(value, 0, 100, n)) {
            options.widePlies = static_cast<int>(n);
        } else if (arg == "--multipv" && ParseNumber(value, 1, 128, n)) {
            options.multiPv = static_cast<int>(n);
        } else if (arg == "--root-multipv" && ParseNumber(value, 1, 128, n)) {
            options.rootMultiPv = static_cast<int>(n);
        } else if (arg == "--margin" && ParseNumber(value, 0, 1000, n)) {
            options.margin = static_cast<int>(n);
        } else if (arg == "--half-life" && ParseNumber(value, 1, 1000, n)) {
            options.halfLife = static_cast<int>(n);
        } else if (arg == "--max-ply" && ParseNumber(value, 1, 100, n)) {
            options.maxPly = static_cast<int>(n);
        } else if (arg == "--max-records" && ParseNumber(value, 1, 16384, n)) {
            options.maxRecords = static_cast<int>(n);
        } else if (arg == "--jobs" && ParseNumber(value, 1, 64, n)) {
            options.jobs = static_cast<int>(n);
        } else if (arg == "--seed" && ParseNumber(value, 0, 2147483647, n)) {
            options.seed = static_cast<uint64_t>(n);
        } else {
            // Reached for an unknown name and also for a known one whose number was refused,
            // because the && in its branch then fails.
            return Usage();
        }
    }
    // Checked only after the loop, since --out may stand anywhere among the arguments.
    if (options.output.empty()) return Usage();

    const auto start = std::chrono::steady_clock::now();
    bookmaker::Summary summary;
    const std::vector<bookmaker::Record> records = bookmaker::BuildBook(options, summary);
    // This test must come before WriteBook: a failed build returns an empty list, and writing that
    // would replace an existing book with an empty file.
    if (summary.failed) {
        std::fprintf(stderr, "zeroduz-make-book: %s\n", summary.error.c_str());
        return 1;
    }
    if (!bookmaker::WriteBook(options.output, records)) {
        std::fprintf(stderr, "zeroduz-make-book: cannot write %s\n", options.output.c_str());
        return 1;
    }
    // The time covers both the walk and the writing of the file.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%zu records for %d positions, up to ply %d, in %.0f s -> %s\n", records.size(), summary.positions,
                summary.maxPly, seconds, options.output.c_str());
    return 0;
}
