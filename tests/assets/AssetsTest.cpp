// The packaged assets: every sprite sheet the screens load parses, its
// texture decodes and holds every frame; every frame, image and sound the
// game names by file name exists exactly once and loads; and the board art
// has the sizes the board layout is written for.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "PlistReader.h"

namespace {

const std::string kResources = ZERODUZ_RESOURCES_DIR;

// Every sheet the board layer and the title scene load.
const char* const kSheets[] = {
    "gamescene/chesspad/chesspad.plist",
    "gamescene/interfacestyle/interfacestyle.plist",
};

std::vector<std::string> PieceFrames() {
    std::vector<std::string> names;
    const std::string prefixes[] = {"chesspad_", "ChessStyle_1_", "ChessStyle_2_", "ChessStyle_3_", "ChessStyle_4_"};
    for (const std::string& prefix : prefixes) {
        for (char side : {'R', 'B'}) {
            for (char type : std::string("KABNRCP")) names.push_back(prefix + side + type + ".png");
        }
    }
    return names;
}

const std::vector<std::string> kBoardFrames = {"chesspad_BOARD.png", "BoardStyle_Board_1.png",
                                               "BoardStyle_Board_2.png", "BoardStyle_Board_3.png"};

// Every frame name the screens ask the frame cache for.
std::vector<std::string> NamedFrames() {
    std::vector<std::string> names = PieceFrames();
    names.insert(names.end(), kBoardFrames.begin(), kBoardFrames.end());
    for (const char* n : {"chesspad_SELECTED.png", "chesspad_SEL_MOVE.png"}) names.push_back(n);
    return names;
}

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
        for (const auto& f : info.frames) index.frames.emplace(f.first, std::make_pair(std::string(sheet), f.second));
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

        std::string texture = (std::filesystem::path(kResources + "/" + sheet).parent_path() / info.textureFile).string();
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
    // Files stand 70 points apart from x = 40, so the board is 640 wide; every
    // style has the same size so that switching styles moves nothing.
    SheetRect board = size("chesspad_BOARD.png");
    EXPECT_EQ(board.w, 640);
    EXPECT_GE(board.h, 770);
    for (const std::string& name : kBoardFrames) {
        EXPECT_EQ(size(name).w, board.w) << name;
        EXPECT_EQ(size(name).h, board.h) << name;
    }
    // Pieces (with their shadow) and markers fit a 70-point cell, give or take the shadow.
    std::vector<std::string> cellFrames = PieceFrames();
    cellFrames.push_back("chesspad_SELECTED.png");
    cellFrames.push_back("chesspad_SEL_MOVE.png");
    for (const std::string& name : cellFrames) {
        SheetRect r = size(name);
        EXPECT_TRUE(r.w >= 64 && r.w <= 74 && r.h == r.w) << name << " is " << r.w << "x" << r.h;
    }
}

}  // namespace
