// Fuzzes the opening-book reader: any bytes as the book file, then look-ups of
// the start position and a few replies (direct and mirrored) must stay legal.
#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

#include "AI/AiPlayer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/zeroduz-fuzz-book-" + std::to_string(getpid()) + ".dat";
    static Chess::PositionStruct pos;
    ai_Chess::CAiPlayer* ai = ai_Chess::CAiPlayer::ShareAI();
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) return 0;
    if (size > 0) std::fwrite(data, 1, size, f);
    std::fclose(f);

    pos.Startup();
    ai->SetBookPath(path);
    ai->SetPositionStruct(&pos, 1);
    ai->LoadBook();
    for (int ply = 0; ply < 4; ++ply) {
        const int mv = ai->SearchBook();
        if (mv == 0) break;
        if (!pos.LegalMove(mv)) __builtin_trap();
        if (!pos.MakeMove(mv)) break;
    }
    return 0;
}
