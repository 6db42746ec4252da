// The packaged assets: every sprite sheet the screens load parses, its
// texture decodes and holds every frame; every frame, image and sound the
// game names by file name exists exactly once and loads; and the board art
// has the sizes the board layout is written for.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "AssetNames.h"
#include "PlistReader.h"

namespace {

using namespace asset_names;

// All frames of all sheets, by name, with the sheet that holds each.
struct FrameIndex {
    std::multimap<std::string, std::pair<std::string, SheetRect>> frames;
    std::string error;
};

FrameIndex IndexAllSheets() {
    FrameIndex index;
    for (const char* sheet : kSheets) {
        SheetInfo info;
        if (!ReadPlist(kResources + "/" + sheet, info, index.error)) return index;
        for (const auto& f : info.frames)
            index.frames.emplace(f.first, std::make_pair(std::string(sheet), f.second));
    }
    return index;
}

bool Overlap(const SheetRect& a, const SheetRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

TEST(AssetSheets, EverySheetParsesAndItsTextureHoldsItsFrames) {
    for (const char* sheet : kSheets) {
        SCOPED_TRACE(sheet);
        SheetInfo info;
        std::string error;
        ASSERT_TRUE(ReadPlist(kResources + "/" + sheet, info, error)) << error;
        EXPECT_EQ(info.format, 2);
        EXPECT_FALSE(info.frames.empty());

        std::string texture =
            (std::filesystem::path(kResources + "/" + sheet).parent_path() / info.textureFile).string();
        SDL_Surface* image = IMG_Load(texture.c_str());
        ASSERT_NE(image, nullptr) << texture << ": " << IMG_GetError();
        EXPECT_EQ(image->w, info.width);
        EXPECT_EQ(image->h, info.height);
        SDL_FreeSurface(image);

        for (auto a = info.frames.begin(); a != info.frames.end(); ++a) {
            const SheetRect& r = a->second;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= info.width &&
                        r.y + r.h <= info.height)
                << a->first << " lies outside its sheet";
            for (auto b = std::next(a); b != info.frames.end(); ++b) {
                EXPECT_FALSE(Overlap(r, b->second)) << a->first << " overlaps " << b->first;
            }
        }
    }
}

TEST(AssetSheets, EveryNamedFrameIsInExactlyOneSheet) {
    FrameIndex index = IndexAllSheets();
    ASSERT_TRUE(index.error.empty()) << index.error;
    for (const std::string& name : NamedFrames()) {
        EXPECT_EQ(index.frames.count(name), 1u) << name;
    }
}

TEST(AssetSheets, BoardArtHasTheSizesOfTheBoardLayout) {
    FrameIndex index = IndexAllSheets();
    ASSERT_TRUE(index.error.empty()) << index.error;
    auto size = [&](const std::string& name) {
        auto it = index.frames.find(name);
        return it == index.frames.end() ? SheetRect{} : it->second.second;
    };
    // The board sits between two "xiugaitop.png" strips that fill the rest
    // of the 960-point design height.
    SheetRect strip = size("xiugaitop.png");
    EXPECT_EQ(strip.w, 640);
    EXPECT_EQ(size("chesspad_BOARD.png").h + 2 * strip.h, 960);
    // The bottom row of the game screens is spaced by the width of "menu.png".
    for (const char* name : {"xinju.png", "setting.png", "huiqi.png", "tishi.png"}) {
        EXPECT_EQ(size(name).w, size("menu.png").w) << name;
    }
    // Files stand 70 points apart from x = 40, so the board is 640 wide; every
    // style has the same size so that switching styles moves nothing.
    SheetRect board = size("chesspad_BOARD.png");
    EXPECT_EQ(board.w, 640);
    EXPECT_GE(board.h, 770);
    for (const std::string& name : kBoardFrames) {
        EXPECT_EQ(size(name).w, board.w) << name;
        EXPECT_EQ(size(name).h, board.h) << name;
    }
    // Pieces (with their shadow) and the brackets fit a 70-point cell, give or take the shadow.
    std::vector<std::string> cellFrames = PieceFrames();
    cellFrames.push_back("chesspad_SELECTED.png");
    cellFrames.push_back("chesspad_SEL_MOVE.png");
    for (const std::string& name : cellFrames) {
        SheetRect r = size(name);
        EXPECT_TRUE(r.w >= 64 && r.w <= 74 && r.h == r.w) << name << " is " << r.w << "x" << r.h;
    }
    // A destination dot fits in the gap between pieces; rings and glows reach
    // past a piece's disc, no further than halfway into the next cell.
    for (const std::string& name : MarkerFrames()) {
        SheetRect r = size(name);
        EXPECT_EQ(r.w, r.h) << name;
        if (name.find("DOT") != std::string::npos) {
            EXPECT_LE(r.w, 32) << name;
        }
        EXPECT_LE(r.w, 100) << name;
    }
}

TEST(AssetFiles, EveryImageFileDecodes) {
    for (const char* file : kImageFiles) {
        SDL_Surface* image = IMG_Load((kResources + "/" + file).c_str());
        EXPECT_NE(image, nullptr) << file << ": " << IMG_GetError();
        if (image) {
            EXPECT_GT(image->w, 0);
            SDL_FreeSurface(image);
        }
    }
}

TEST(AssetFiles, GameFontDrawsTheSettingsTexts) {
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont((kResources + "/" + kGameFont).c_str(), 37);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // Values and captions of the settings panels, digits and the unit.
    const char32_t texts[] = U"开启关闭声音棋子棋盘较快适中较慢自定义秒确定取消返回电脑棋手0123456789.: ";
    for (const char32_t* cp = texts; *cp; ++cp) {
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(*cp))) << "U+" << std::hex << uint32_t(*cp);
    }
    TTF_CloseFont(font);
    TTF_Quit();
}

// Opens the audio device on SDL's dummy driver, so no sound card is needed.
class AssetSounds : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
        Mix_Init(MIX_INIT_OGG | MIX_INIT_MP3);
        ASSERT_EQ(Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024), 0) << Mix_GetError();
        int channels = 0;
        Mix_QuerySpec(&frequency_, &format_, &channels);
        bytesPerSecond_ = frequency_ * channels * int(SDL_AUDIO_BITSIZE(format_) / 8);
    }
    void TearDown() override {
        Mix_CloseAudio();
        Mix_Quit();
        SDL_Quit();
    }
    int frequency_ = 0, bytesPerSecond_ = 0;
    Uint16 format_ = 0;
};

TEST_F(AssetSounds, EveryEffectLoadsAndIsShort) {
    for (const char* file : kEffects) {
        SCOPED_TRACE(file);
        Mix_Chunk* chunk = Mix_LoadWAV((kResources + "/" + file).c_str());
        ASSERT_NE(chunk, nullptr) << Mix_GetError();
        double seconds = double(chunk->alen) / bytesPerSecond_;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LT(seconds, 4.0);  // effects must not drag on over the next move
        Mix_FreeChunk(chunk);
    }
}

TEST_F(AssetSounds, BackgroundMusicIsAnMp3Loop) {
    Mix_Music* music = Mix_LoadMUS((kResources + "/" + kMusic).c_str());
    ASSERT_NE(music, nullptr) << Mix_GetError();
    EXPECT_EQ(Mix_GetMusicType(music), MUS_MP3);
    double seconds = Mix_MusicDuration(music);
    EXPECT_GT(seconds, 30.0);
    EXPECT_LT(seconds, 70.0);
    Mix_FreeMusic(music);
}

}  // namespace
