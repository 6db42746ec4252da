// CChessPad, the drawing half: the background in the chosen board style, one
// sprite per piece in the chosen piece style, the selection and last-move
// markers, sliding moves with the fading capture effect, the half-turn view and
// the piece orientation, and the scene hooks that observe the style and flip
// events. Reads the position, never changes it.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Board/ChessPad.h"
#include "Board/EngineSearch.h"
#include "Data/DataManager.h"
#include "Game/BoardGeometry.h"
#include "Pgn/PGNFile.h"
#include "Platform/Actions.h"
#include "Platform/EventCenter.h"
#include "Platform/HeadlessDriver.h"
#include "Platform/SpriteFrame.h"
#include "Services/WindowUtil.h"
#include "Util/Tool.h"

using datamanager::CDataManager;

namespace {

// The sprite sheets are loaded into the frame cache once; the flag is checked
// against the cache, which the director empties when it shuts down.
bool g_bInitedChessRes = false;

// LoadSpriteSheets loads both sheets in this order and gives up at the first one that fails.
const char* const kSpriteSheets[] = {"gamescene/chesspad/chesspad.plist",
                                     "gamescene/interfacestyle/interfacestyle.plist"};

// Indexed by the stored board style, so the number of names must equal kBoardStyles, the bound
// StoredBoardStyle checks against.
const char* const chessBoardStyle[] = {"chesspad_BOARD.png", "BoardStyle_Board_1.png",
                                       "BoardStyle_Board_2.png", "BoardStyle_Board_3.png"};
constexpr int kBoardStyles = 4;
// Sizes the table in chessesStyle, so a new piece style needs both a higher count here and its own
// MakePieceSet entry there.
constexpr int kPieceStyles = 5;

// Index 0 is the selection picture and index 1 the last-move picture. InitLayer uses them directly
// for board style 0.
const char* const pchrTip[] = {"chesspad_SELECTED.png", "chesspad_SEL_MOVE.png"};

// Marker pictures of the other board styles follow the style-0 names of the
// board sheet: "chesspad_DOT.png" there, "BoardStyle_DOT_2.png" for style 2.
const char* const kSelectedKind = "SELECTED";
const char* const kLastMoveKind = "SEL_MOVE";
const char* const kDestinationKind = "DOT";
const char* const kCaptureKind = "RING";
const char* const kCheckKind = "CHECK";
const char* const kMateKind = "MATE";
// Tags on the pooled destination markers, recording whether each now carries a dot or a ring. They
// cannot be mistaken for pieces, whose tags begin at PieceTag(3, 3) = 10303.
constexpr int kDotTag = 1, kRingTag = 2;
// Dots and rings lie over the pieces (rings stay outside their discs); the
// king's glow lies under its king.
constexpr int kDestinationZOrder = 1;

// The status line stands this far above the board's top edge (design units).
constexpr float kIndicatorRise = 33;

const char* const kRedToMove = "红方走棋";
const char* const kBlackToMove = "黑方走棋";
const char* const kThinking = "电脑思考中……";
const char* const kPaused = "已暂停，轻点继续";
// Takes the ply shown and the length of the record, both as int.
const char* const kReplaying = "打谱 %d/%d";
const char* const kReplayOpening = "开局";
// Indexed by the record's result tag: 1 Red won, 2 draw, 3 Black won. UpdateTurnIndicator uses it
// for 1 to 3 only, so the empty entry 0 just keeps the numbering aligned.
const char* const kResultTexts[] = {"", "红方胜", "和棋", "黑方胜"};
const char* const kHintPrompt = "提示：";
const char* const kHintPlayPrompt = "（再按提示走这步）";

// The slide outlasts the capture fade by 0.1 s, so a capturing piece drops back to its normal
// z-order shortly before it arrives.
constexpr float kSlideSeconds = 0.4f;
constexpr float kCaptureEffectSeconds = 0.3f;
constexpr int kSlidingZOrder = 65535;
// Over the pieces, under a piece sliding into its cell.
constexpr int kHintZOrder = kSlidingZOrder - 1;
const platform::Color3B kHintColour(255, 140, 0);
// Indexed by Suggestion: blue for kAnalysis, green for kReview.
const platform::Color3B kSuggestionColours[2] = {{40, 150, 255}, {60, 200, 90}};

// Piece sets indexed by piece code - 8: Red K A B N R C P, empty, Black K A B N R C P, empty.
struct PieceSet {
    // Slots 7 and 15 stay empty; they stand for codes 15 and 23, which IsPieceCode rejects.
    std::string names[16];
};

// Fills both colours in one pass, Black eight slots after Red. With "chesspad_" and i = 0 it
// writes "chesspad_RK.png" to slot 0 (code 8) and "chesspad_BK.png" to slot 8 (code 16).
PieceSet MakePieceSet(const std::string& prefix) {
    static const char kLetters[] = "KABNRCP";
    PieceSet set;
    for (int i = 0; i < 7; ++i) {
        set.names[i] = prefix + "R" + kLetters[i] + ".png";
        set.names[8 + i] = prefix + "B" + kLetters[i] + ".png";
    }
    return set;
}

// The sets are built once, on the first call, and live until the program ends. GetPiecesPng
// depends on that, because it hands out c_str() pointers into them. A style outside 0 to 4 falls
// back to set 0.
const PieceSet& chessesStyle(int style) {
    static const PieceSet sets[kPieceStyles] = {MakePieceSet("chesspad_"), MakePieceSet("ChessStyle_1_"),
                                                MakePieceSet("ChessStyle_2_"), MakePieceSet("ChessStyle_3_"),
                                                MakePieceSet("ChessStyle_4_")};
    return sets[(style >= 0 && style < kPieceStyles) ? style : 0];
}

// Red is 8 to 14 and Black 16 to 22. Code 15 between them is no piece, and neither is 0, the value
// of an empty square.
bool IsPieceCode(int piece) {
    return (piece >= 8 && piece <= 14) || (piece >= 16 && piece <= 22);
}

CDataManager* Data() {
    return CDataManager::ShareDataManager();
}

// Every index into chessBoardStyle passes through here or is a constant, so a stored value out of
// range, or no data manager at all, gives style 0 rather than a read past the table.
int StoredBoardStyle() {
    const int style = Data() != nullptr ? Data()->GetChessboardStyle() : 0;
    return (style >= 0 && style < kBoardStyles) ? style : 0;
}

}  // namespace

bool CChessPad::LoadSpriteSheets() {
    platform::SpriteFrameCache* cache = platform::SpriteFrameCache::getInstance();
    // The flag alone is not enough, since the cache may have been emptied after it was set. Two
    // known frames are looked up as well, and if either is gone both sheets are loaded again.
    g_bInitedChessRes = g_bInitedChessRes && cache->getSpriteFrameByName(chessBoardStyle[0]) != nullptr &&
                        cache->getSpriteFrameByName(chessBoardStyle[1]) != nullptr;
    if (g_bInitedChessRes) return true;
    for (const char* sheet : kSpriteSheets) {
        // On failure the flag is still false, so the next call tries again from the first sheet.
        if (!cache->addSpriteFramesWithFile(sheet)) {
            WriteLog("CChessPad: cannot load %s", sheet);
            return false;
        }
    }
    g_bInitedChessRes = true;
    return true;
}

namespace {

std::string MarkerFrame(const char* kind, int style) {
    if (style == 0) return std::string("chesspad_") + kind + ".png";
    return std::string("BoardStyle_") + kind + "_" + std::to_string(style) + ".png";
}

// The marker picture of the stored board style, or of style 0 when that style has none.
std::string StyledMarkerFrame(const char* kind) {
    const std::string styled = MarkerFrame(kind, StoredBoardStyle());
    if (platform::SpriteFrameCache::getInstance()->getSpriteFrameByName(styled) != nullptr) return styled;
    return MarkerFrame(kind, 0);
}

// The marker comes back hidden and without a parent; the caller must add it to the board. Null
// means the picture could not be made.
platform::Ptr<platform::Sprite> MakeMarker(const std::string& frame, float scale) {
    platform::Ptr<platform::Sprite> marker = platform::Sprite::create(frame);
    if (marker) {
        marker->setScale(scale);
        marker->setVisible(false);
    }
    return marker;
}

}  // namespace

const char* CChessPad::GetBoardPng() {
    return chessBoardStyle[StoredBoardStyle()];
}

const char* CChessPad::GetPiecesPng(int piece) {
    // This check keeps piece - 8 inside the sixteen names. Callers also use the null result as
    // their test for "no piece here".
    if (!IsPieceCode(piece)) return nullptr;
    const int style = Data() != nullptr ? Data()->GetChessesStyle() : 0;
    return chessesStyle(style).names[piece - 8].c_str();
}

bool CChessPad::InitLayer() {
    // The sheets come first because every sprite below is created by frame name.
    if (!LoadSpriteSheets()) return false;
    const float s = util::WindowUtil::scale_x;

    m_background = platform::Sprite::create(GetBoardPng());
    if (!m_background) return false;
    m_background->setAnchorPoint({0, 0});
    m_background->setPosition(0, 0);
    m_background->setScale(s);
    // Below the default z-order, so that pieces and markers, which are added without one, lie over
    // the board picture.
    addChild(m_background, -1);

    const std::string selected = StoredBoardStyle() == 0 ? pchrTip[0] : StyledMarkerFrame(kSelectedKind);
    const std::string lastMove = StoredBoardStyle() == 0 ? pchrTip[1] : StyledMarkerFrame(kLastMoveKind);
    m_selMarker = MakeMarker(selected, s);
    m_moveToMarker = MakeMarker(lastMove, s);
    m_moveFromMarker = MakeMarker(lastMove, s);
    m_spareMarker[0] = MakeMarker(lastMove, s);
    m_spareMarker[1] = MakeMarker(lastMove, s);
    m_kingMarker = MakeMarker(StyledMarkerFrame(kCheckKind), s);
    // The king's glow is added first, and all of these go in before any piece sprite, so with
    // equal z-orders the pieces are drawn over them.
    for (platform::Sprite* marker :
         {m_kingMarker.get(), m_selMarker.get(), m_moveToMarker.get(), m_moveFromMarker.get(),
          m_spareMarker[0].get(), m_spareMarker[1].get()}) {
        if (marker == nullptr) return false;
        addChild(marker);
    }

    const platform::Size image = m_background->getContentSize();
    // Must precede the turn indicator's placing and any call to Metrics(), since both read the
    // content size. The picture is scaled by the horizontal factor in both directions, and so is
    // the size.
    setContentSize({image.width * s, image.height * s});
    m_hintArrow = board::CMoveArrow::create(kHintColour);
    addChild(m_hintArrow, kHintZOrder);
    for (int i = 0; i < 2; ++i) {
        m_suggestionArrows[i] = board::CMoveArrow::create(kSuggestionColours[i]);
        addChild(m_suggestionArrows[i], kHintZOrder);
    }
    m_turnIndicator = board::CTurnIndicator::create();
    if (!m_turnIndicator) return false;
    m_turnIndicator->setPosition(getContentSize().width / 2,
                                 getContentSize().height + kIndicatorRise * util::WindowUtil::scale_y);
    addChild(m_turnIndicator, kDestinationZOrder);
    m_fileNumbers = board::CFileNumbers::create();
    if (!m_fileNumbers) return false;
    addChild(m_fileNumbers);
    // Last, when the markers, arrows, status line and edge numbers all exist.
    StartUp();
    return true;
}

// ---------------------------------------------------------------- scene hooks

void CChessPad::onEnter() {
    LayerColor::onEnter();
    setTouchPriority(1);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    platform::EventCenter* events = platform::EventCenter::getInstance();
    // Each observer added here has its removal in onExit; a new one needs both.
    events->addObserver(this, EVENT_GAMESETTING_FLIP_PIECES, &CChessPad::flipPieces);
    events->addObserver(this, EVENT_INTERFACESET_CHESSES_STYLE, &CChessPad::UpdataChessStyle);
    events->addObserver(this, EVENT_INTERFACESET_BOARD_STYLE, &CChessPad::UpdataBoardStyle);
    // Scripts name squares ("tap-square e7"); this board shows them while it is on screen.
    platform::setSquareLocator(this, [this](const std::string& square, platform::Vec2& at) {
        return LocateSquare(square, at);
    });
    // Publishes this board's record while it is on screen; onExit withdraws it.
    if (CDataManager* data = Data()) data->SetChessPgn(m_pgn);
    // Style and orientation may have changed while the board was off screen and not observing, so
    // everything is drawn afresh.
    DrawBoard();
}

void CChessPad::onExit() {
    platform::EventCenter* events = platform::EventCenter::getInstance();
    events->removeObserver(this, EVENT_GAMESETTING_FLIP_PIECES);
    events->removeObserver(this, EVENT_INTERFACESET_CHESSES_STYLE);
    events->removeObserver(this, EVENT_INTERFACESET_BOARD_STYLE);
    platform::clearSquareLocator(this);
    setTouchEnabled(false);
    // A worker still searching keeps the engine; the next board frees it.
    board::ReleaseEngineIfIdle();
    if (CDataManager* data = Data()) {
        // Another board may have published its own record since, so only this board's is
        // withdrawn.
        if (data->GetChessPgn() == m_pgn) data->SetChessPgn(nullptr);
    }
    LayerColor::onExit();
}

// ---------------------------------------------------------------- cells

// "e7": file a-i from Red's left, rank 0-9 from Red's back rank, in display cells 3..11
// and 12..3; the centre of the piece there, on the screen.
bool CChessPad::LocateSquare(const std::string& square, platform::Vec2& at) const {
    const int sq = board::SquareOfName(square);
    // Square 0 means the name is not a square. A hidden board also answers false, so that a script
    // does not tap a place where nothing shows.
    if (sq == 0 || !isVisible()) return false;
    int x = 0, y = 0;
    board::SquareToDisplay(sq, m_state.flipped, &x, &y);
    const board::CellPoint centre = board::PieceCentre(x, y, Metrics());
    at = convertToWorldSpace(platform::Vec2(centre.x, centre.y));
    return true;
}

board::BoardMetrics CChessPad::Metrics() const {
    return {util::WindowUtil::scale_x, util::WindowUtil::scale_y, getContentSize().height};
}

void CChessPad::DrawBoard() {
    // With this off, DrawPieces puts each piece straight into its cell. It is turned on again
    // below, so that the next move drawn slides.
    m_animateMoves = false;
    if (m_fileNumbers) m_fileNumbers->Place(Metrics(), m_state.flipped);
    // A move packs its source square in the low byte and its destination in the next one: 0x5A3B
    // goes from 0x3B to 0x5A.
    const int lastFrom = m_state.lastMove & 0xFF, lastTo = (m_state.lastMove >> 8) & 0xFF;
    for (int x = board::kFileLeft; x <= board::kFileRight; ++x) {
        for (int y = board::kRankTop; y <= board::kRankBottom; ++y) {
            const int sq = board::DisplayToSquare(x, y, m_state.flipped);
            if (m_state.lastMove != 0 && sq == lastFrom) {
                // The marker has to come before the piece of the same cell, because marking the
                // source removes the sprite standing there.
                DrawPiecesSel(x, y, kMarkMoveFrom);
            } else if (m_state.lastMove != 0 && sq == lastTo) {
                DrawPiecesSel(x, y, kMarkMoveTo);
            }
            // Empty squares are passed over and a sprite left on one is not removed. When pieces
            // have changed places, the old sprites must be cleared first, as FlipBoard does with
            // RemoveAllPieceSprites.
            if (m_position.squares[sq] != 0) DrawPieces(x, y, m_position.squares[sq]);
        }
    }
    // The selection last: the last-move markers stay beside it.
    if (m_state.selSquare != 0) {
        DrawPiecesSel(m_state.selFile, m_state.selRank, kMarkSelected);
        ShowDestinations();
    }
    m_animateMoves = true;
    // Comes after the cells so that the king's glow and the status line match the position just
    // drawn.
    UpdateGameMarks();
}

void CChessPad::DrawSquare(int x, int y, int square) {
    const int piece = m_position.squares[square];
    if (piece != 0) {
        DrawPieces(x, y, piece);
    } else {
        // Only the selection marker goes. The sprite of a piece that left is removed by
        // DrawPiecesSel when it marks the source.
        m_selMarker->setVisible(false);
    }
}

// Puts a piece in a cell, reusing the sprite already there or creating one. For a sliding move,
// call DrawPiecesSel with kMarkMoveFrom on the source first, then this on the destination. Any
// other DrawPiecesSel call in between clears m_pieceLifted, and a capture would then appear
// without its slide or fade.
void CChessPad::DrawPieces(int x, int y, int piece) {
    // A capture effect still showing ends now rather than being orphaned.
    if (m_capturedSprite) ReleaseCapturedPC(0);
    m_movingSprite.reset();
    const char* frame = GetPiecesPng(piece);
    if (frame == nullptr) return;
    const board::CellPoint centre = board::PieceCentre(x, y, Metrics());
    const float s = util::WindowUtil::scale_x;
    // True only for the piece arriving from a lifted source; redrawing a cell in place must
    // neither slide nor fade anything.
    const bool sliding = m_animateMoves && m_pieceLifted;

    if (auto* existing = dynamic_cast<platform::Sprite*>(getChildByTag(PieceTag(x, y)))) {
        // The destination of a capture still shows the captured piece.
        const char* capturedFrame = GetPiecesPng(m_capturedPiece);
        // The frame is null when m_capturedPiece holds no piece, and then there is no capture
        // effect.
        if (sliding && capturedFrame != nullptr) {
            // The cell's own sprite is about to become the moving piece, so a separate copy of the
            // captured one fades in its place. It takes position and rotation now, before they are
            // overwritten below.
            m_capturedSprite = platform::Sprite::create(capturedFrame);
            if (m_capturedSprite) {
                m_capturedSprite->setPosition(existing->getPosition());
                m_capturedSprite->setScale(s);
                m_capturedSprite->setRotation(existing->getRotation());
                m_capturedSprite->runAction(platform::FadeOut::create(kCaptureEffectSeconds));
                addChild(m_capturedSprite);
                scheduleOnce(&CChessPad::ReleaseCapturedPC, kCaptureEffectSeconds);
            }
        }
        existing->setSpriteFrame(frame);
        // The reused sprite may have belonged to the other colour, so its rotation is worked out
        // again.
        flipOnePiece(x, y);
        if (sliding) {
            // Stops a slide still running on this sprite, which would otherwise pull against the
            // new one.
            existing->stopAllActions();
            existing->setPosition(m_slideStart.x, m_slideStart.y);
            // Above everything while the captured piece shows; ReleaseCapturedPC lowers it again.
            if (m_capturedSprite) {
                m_movingSprite = existing;
                // Saved before the reorder so that ReleaseCapturedPC can restore it.
                m_movingZOrder = existing->getZOrder();
                reorderChild(existing, kSlidingZOrder);
            }
            existing->runAction(platform::MoveTo::create(kSlideSeconds, {centre.x, centre.y}));
        } else {
            existing->setPosition(centre.x, centre.y);
        }
        WriteLog("CChessPad::DrawPieces reset ID");
        return;
    }

    platform::Ptr<platform::Sprite> sprite = platform::Sprite::create(frame);
    if (!sprite) return;
    WriteLog("CChessPad::DrawPieces new ID=%d", PieceTag(x, y));
    sprite->setScale(s);
    if (m_animateMoves) {
        // A new sprite starts where the lifted piece stood, so the source must have been marked
        // before this call.
        sprite->setPosition(m_slideStart.x, m_slideStart.y);
        sprite->runAction(platform::MoveTo::create(kSlideSeconds, {centre.x, centre.y}));
    } else {
        sprite->setPosition(centre.x, centre.y);
    }
    // The tag and the parent must be set before flipOnePiece, which finds the sprite by tag among
    // the board's children.
    sprite->setTag(PieceTag(x, y));
    addChild(sprite);
    flipOnePiece(x, y);
    WriteLog("CChessPad::DrawPieces new ID end");
}

void CChessPad::ReleaseCapturedPC(float) {
    // DrawPieces and RemoveAllPieceSprites also call this directly to cut the effect short. The
    // pending timer must go then, or it would end a later capture's effect too early.
    unschedule(&CChessPad::ReleaseCapturedPC);
    if (m_capturedSprite) {
        m_capturedSprite->removeFromParent();
        m_capturedSprite.reset();
    }
    // The moving piece may have been lifted or cleared during the fade. It is still held here but
    // no longer a child, and then must not be reordered.
    if (m_movingSprite && m_movingSprite->getParent() == this) reorderChild(m_movingSprite, m_movingZOrder);
    m_movingSprite.reset();
}

void CChessPad::DrawPiecesSel(int x, int y, int mode) {
    const board::CellPoint at = board::MarkerCentre(x, y, Metrics());
    // Each call sets this afresh, so only a source marked by the latest call makes the next piece
    // slide.
    m_pieceLifted = mode == kMarkMoveFrom;
    switch (mode) {
        case kMarkMoveTo:
            m_moveToMarker->setPosition(at.x, at.y);
            m_moveToMarker->setVisible(true);
            // The move has been played, so its piece is no longer selected.
            m_selMarker->setVisible(false);
            break;
        case kMarkMoveFrom:
            if (platform::Node* piece = getChildByTag(PieceTag(x, y))) {
                // Read before the sprite is removed. It is the sprite's present position, so a
                // piece lifted in mid-slide continues from where it is seen.
                m_slideStart = piece->getPosition();
                piece->removeFromParent();
            }
            m_moveFromMarker->setPosition(at.x, at.y);
            m_moveFromMarker->setVisible(true);
            break;
        case kMarkSelected:
            // The last move's markers stay: the player still sees what was just played.
            m_selMarker->setPosition(at.x, at.y);
            m_selMarker->setVisible(true);
            break;
        // kMarkNone ends up here. The spare markers, the destinations and the king's glow are left
        // alone; HideAllMarkers covers those.
        default:
            m_selMarker->setVisible(false);
            m_moveToMarker->setVisible(false);
            m_moveFromMarker->setVisible(false);
            break;
    }
}

void CChessPad::HideAllMarkers() {
    for (platform::Sprite* marker : {m_selMarker.get(), m_moveToMarker.get(), m_moveFromMarker.get(),
                                     m_spareMarker[0].get(), m_spareMarker[1].get(), m_kingMarker.get()}) {
        if (marker != nullptr) marker->setVisible(false);
    }
    HideDestinations();
}

// ---------------------------------------------------------------- what the board tells the player

void CChessPad::ShowDestinations() {
    // Markers are pooled: all are hidden, then as many as needed are shown again. With three in
    // the pool and five destinations, two are created; if the next selection has two, the other
    // three stay hidden.
    HideDestinations();
    if (m_state.selSquare == 0) return;
    const board::BoardMetrics metrics = Metrics();
    size_t used = 0;
    for (int sq : m_game.LegalDestinations(m_state.selSquare)) {
        // A legal destination that is not empty holds a piece to be taken, so it gets a ring
        // instead of a dot.
        const bool capture = m_position.squares[sq] != 0;
        const int tag = capture ? kRingTag : kDotTag;
        const std::string frame = StyledMarkerFrame(capture ? kCaptureKind : kDestinationKind);
        if (used == m_destMarkers.size()) {
            platform::Ptr<platform::Sprite> marker = MakeMarker(frame, util::WindowUtil::scale_x);
            if (!marker) return;
            addChild(marker, kDestinationZOrder);
            m_destMarkers.push_back(marker);
        }
        platform::Sprite* marker = m_destMarkers[used++].get();
        // The picture is changed only when the kind changes. A change of board style is therefore
        // not noticed here, and RestyleMarkers has to restyle the whole pool.
        if (marker->getTag() != tag) {
            marker->setSpriteFrame(frame);
            marker->setTag(tag);
        }
        int x = 0, y = 0;
        board::SquareToDisplay(sq, m_state.flipped, &x, &y);
        const board::CellPoint centre = board::PieceCentre(x, y, metrics);
        marker->setPosition(centre.x, centre.y);
        marker->setVisible(true);
    }
}

void CChessPad::HideDestinations() {
    // The sprites stay in the pool as children of the board, ready for the next selection.
    for (const platform::Ptr<platform::Sprite>& marker : m_destMarkers) marker->setVisible(false);
}

std::vector<platform::Sprite*> CChessPad::GetShownDestinationMarkers() const {
    std::vector<platform::Sprite*> shown;
    // The pointers are borrowed: the board keeps ownership, and a later selection may move or hide
    // the same sprites.
    for (const platform::Ptr<platform::Sprite>& marker : m_destMarkers) {
        if (marker->isVisible()) shown.push_back(marker.get());
    }
    return shown;
}

platform::Sprite* CChessPad::GetShownKingMarker() const {
    return m_kingMarker && m_kingMarker->isVisible() ? m_kingMarker.get() : nullptr;
}

void CChessPad::UpdateGameMarks() {
    UpdateKingMarker();
    UpdateTurnIndicator();
}

// The king of the side to move glows while it is in check, and darker with a
// ring once it is mated (or stalemated: that loses too).
void CChessPad::UpdateKingMarker() {
    if (!m_kingMarker) return;
    // The side to move is the one in check, and also the one that has lost when the game ends in
    // mate.
    const int king = m_position.KingSquare(m_position.side);
    const bool mated = m_state.gameOver && m_game.IsMate();
    // Also hidden while a take-back is under way; it returns with the first update after that.
    if (king == 0 || m_undoInProgress || !(mated || m_position.Checked())) {
        m_kingMarker->setVisible(false);
        return;
    }
    m_kingMarker->setSpriteFrame(StyledMarkerFrame(mated ? kMateKind : kCheckKind));
    int x = 0, y = 0;
    board::SquareToDisplay(king, m_state.flipped, &x, &y);
    const board::CellPoint centre = board::PieceCentre(x, y, Metrics());
    m_kingMarker->setPosition(centre.x, centre.y);
    m_kingMarker->setVisible(true);
}

void CChessPad::UpdateTurnIndicator() {
    if (!m_turnIndicator) return;
    // Needs m_pgn to be set, as there is no null check. The cases below go by priority: replay,
    // finished game, paused self-play, thinking, then whose turn it is.
    const std::vector<std::string>& moves = m_pgn->manual.moveTexts;
    if (m_replaying) {
        char text[40];
        // The buffer is large enough: seven bytes of text and space, two ints of at most eleven
        // characters, the slash and the terminator make 31 of 40.
        std::snprintf(text, sizeof text, kReplaying, m_replayPly, GetRecordLength());
        // Ply n is the position after n moves, so its move is text n - 1. Ply 0 has none and shows
        // the opening label.
        const std::string move = m_replayPly > 0 && m_replayPly <= static_cast<int>(moves.size())
                                     ? m_pgn->ToUTF8(moves[m_replayPly - 1])
                                     : kReplayOpening;
        m_turnIndicator->Show(GetPiecesPng(m_position.side == 0 ? 8 : 16), std::string(text) + " " + move);
        return;
    }
    // The move just played, so a player who looked away sees what happened.
    const int played = GetHistoryLen();
    // GetHistoryLen is gameMoveCount - 1, so a count of 1 means nothing played yet and an empty
    // text. The upper bound covers a record with fewer texts than the position has moves.
    const std::string lastMove =
        played > 0 && played <= static_cast<int>(moves.size()) ? m_pgn->ToUTF8(moves[played - 1]) : "";
    const int result = m_pgn->tag.result;
    if (result >= 1 && result <= 3) {
        // A draw gives 0, for which GetPiecesPng returns null, so no king is named as winner.
        const int winnerKing = result == 1 ? 8 : result == 3 ? 16 : 0;
        m_turnIndicator->Show(GetPiecesPng(winnerKing), kResultTexts[result], lastMove);
        return;
    }
    const char* king = GetPiecesPng(m_position.side == 0 ? 8 : 16);
    // Tested before m_searchRequested, so in self-play a search requested but not running reads as
    // paused, not as thinking.
    if (m_selfPlay && !m_searchRunning && !m_state.gameOver) {
        m_turnIndicator->Show(king, kPaused, lastMove);
    } else if (m_searchRequested) {
        m_turnIndicator->Show(king, kThinking, lastMove);
    } else {
        m_turnIndicator->Show(king, m_position.side == 0 ? kRedToMove : kBlackToMove, lastMove);
    }
}

void CChessPad::RestyleMarkers() {
    // Hidden markers are restyled as well, since the code that shows them later does not choose
    // their picture again.
    const std::string lastMove = StyledMarkerFrame(kLastMoveKind);
    m_selMarker->setSpriteFrame(StyledMarkerFrame(kSelectedKind));
    for (platform::Sprite* marker :
         {m_moveToMarker.get(), m_moveFromMarker.get(), m_spareMarker[0].get(), m_spareMarker[1].get()})
        marker->setSpriteFrame(lastMove);
    for (const platform::Ptr<platform::Sprite>& marker : m_destMarkers)
        marker->setSpriteFrame(
            StyledMarkerFrame(marker->getTag() == kRingTag ? kCaptureKind : kDestinationKind));
    // The king's glow picks its picture each time it is shown, so an update is enough.
    UpdateKingMarker();
}

void CChessPad::RemoveAllPieceSprites() {
    // The fading copy has no piece tag, so the loop below would miss it.
    if (m_capturedSprite) ReleaseCapturedPC(0);
    for (int x = board::kFileLeft; x <= board::kFileRight; ++x) {
        for (int y = board::kRankTop; y <= board::kRankBottom; ++y) removeChildByTag(PieceTag(x, y));
    }
}

void CChessPad::InitPieceSel() {
    // With no recorded move there is nothing to mark, and m_state.lastMove keeps its value.
    if (m_pgn->manual.moveCount < 1 || m_pgn->manual.moves.empty()) return;
    m_state.lastMove = m_pgn->manual.moves.back();
    int x = 0, y = 0;
    board::SquareToDisplay(m_state.lastMove & 0xFF, m_state.flipped, &x, &y);
    // Source first, then destination: the second call leaves m_pieceLifted false, so the next
    // piece drawn is not taken for one arriving from here.
    DrawPiecesSel(x, y, kMarkMoveFrom);
    board::SquareToDisplay((m_state.lastMove >> 8) & 0xFF, m_state.flipped, &x, &y);
    DrawPiecesSel(x, y, kMarkMoveTo);
}

// ---------------------------------------------------------------- orientation and styles

bool CChessPad::FlipBoard() {
    // Only an offline board can be turned; otherwise the call just reports the present view.
    if (!m_isOffline) return m_state.flipped;
    m_state.flipped = !m_state.flipped;
    // Must follow the change of m_state.flipped, which decides the arrow's ends. Showing the same
    // move again redraws the arrow without repeating the prompt.
    if (m_shownHint != 0) ShowHint(m_shownHint);
    if (m_state.selSquare != 0) {
        // The selected square stays the same; only the cell it is shown in changes.
        board::SquareToDisplay(m_state.selSquare, m_state.flipped, &m_state.selFile, &m_state.selRank);
    }
    // Sprites are tagged by display cell, and after the turn each cell stands for another square,
    // so all of them go before DrawBoard.
    RemoveAllPieceSprites();
    HideAllMarkers();
    // Set before DrawBoard, because flipOnePiece reads it for each piece drawn.
    m_blackAtBottom = m_state.flipped ? 1 : 0;
    DrawBoard();
    flipPieces(nullptr);
    return m_state.flipped;
}

void CChessPad::flipPieces(platform::Ref*) {
    for (int x = board::kFileLeft; x <= board::kFileRight; ++x) {
        for (int y = board::kRankTop; y <= board::kRankBottom; ++y) flipOnePiece(x, y);
    }
}

void CChessPad::flipOnePiece(int x, int y) {
    platform::Node* sprite = getChildByTag(PieceTag(x, y));
    if (sprite == nullptr) return;
    // The colour comes from the position, not from the sprite, so the position must already hold
    // the piece when this runs.
    const int piece = m_position.squares[board::DisplayToSquare(x, y, m_state.flipped)];
    if (piece == 0) return;
    const bool facing = Data() != nullptr && Data()->GetGameSettingVO().isFace;
    // 1 for Black, 0 for Red, to compare with m_blackAtBottom. With Red at the bottom (0) the
    // Black pieces get 180 degrees; with Black there (1) the Red ones do.
    const int colour = piece >= 16 ? 1 : 0;
    // The pieces of the colour at the top are turned to face their player.
    sprite->setRotation(facing && colour != m_blackAtBottom ? 180 : 0);
}

void CChessPad::UpdataBoardStyle(platform::Ref*) {
    if (m_background) m_background->setSpriteFrame(std::string(GetBoardPng()));
    RestyleMarkers();
}

void CChessPad::UpdataChessStyle(platform::Ref*) {
    for (int x = board::kFileLeft; x <= board::kFileRight; ++x) {
        for (int y = board::kRankTop; y <= board::kRankBottom; ++y) {
            auto* sprite = dynamic_cast<platform::Sprite*>(getChildByTag(PieceTag(x, y)));
            const int piece = m_position.squares[board::DisplayToSquare(x, y, m_state.flipped)];
            const char* frame = GetPiecesPng(piece);
            // Only the picture is exchanged; position, rotation and any running slide stay as they
            // are.
            if (sprite != nullptr && frame != nullptr) sprite->setSpriteFrame(std::string(frame));
        }
    }
    // The status line shows a king in the piece style, so it needs the new picture too.
    UpdateTurnIndicator();
}

// ---------------------------------------------------------------- the hint on show

// The search behind the hint is over: its move is shown, squares, arrow and
// notation, and waits for the next press.
void CChessPad::ShowHint(int move) {
    // The flags are cleared before the owner is told and the status line updated, so neither still
    // sees a search under way.
    m_searchRunning = false;
    m_searchRequested = false;
    m_hintPending = false;
    m_statusCallBack(false);
    UpdateTurnIndicator();
    // Compared before m_shownHint is overwritten. It is true when FlipBoard shows the hint again,
    // and then the prompt is skipped.
    const bool again = m_shownHint == move;
    // A move that is not legal in this position leaves no new hint on show.
    if (!ShowArrowOfMove(m_hintArrow.get(), move)) return;
    m_shownHint = move;
    if (again) return;
    // The notation is worked out from the position before the move, so this must happen while the
    // hint is still unplayed.
    const std::string notation =
        Tool::StringToUTF81(m_pgn->File2Chin(pgn::PGNFile::Move2File(move, m_position), m_position.side));
    Prompt(std::string(kHintPrompt) + notation + kHintPlayPrompt);
}

bool CChessPad::ShowArrowOfMove(board::CMoveArrow* arrow, int move) {
    // A zero move gives an empty list and so fails the test below, as does a move left over from
    // an earlier position.
    const std::vector<int> legal = move != 0 ? m_game.LegalDestinations(move & 0xFF) : std::vector<int>();
    if (std::find(legal.begin(), legal.end(), (move >> 8) & 0xFF) == legal.end()) return false;
    int x = 0, y = 0;
    board::SquareToDisplay(move & 0xFF, m_state.flipped, &x, &y);
    const board::CellPoint from = board::PieceCentre(x, y, Metrics());
    board::SquareToDisplay((move >> 8) & 0xFF, m_state.flipped, &x, &y);
    const board::CellPoint to = board::PieceCentre(x, y, Metrics());
    // The ends are piece centres in the board's own space, and the cell pitch is scaled like the
    // pieces.
    arrow->Show({from.x, from.y}, {to.x, to.y}, board::kCellPitch * util::WindowUtil::scale_x);
    return true;
}

void CChessPad::ShowSuggestedMove(Suggestion which, int move) {
    board::CMoveArrow* arrow = m_suggestionArrows[static_cast<int>(which)].get();
    if (arrow == nullptr) return;
    // ShowArrowOfMove leaves the arrow untouched when it refuses a move, so the arrow for the
    // previous position has to be hidden here.
    if (move == 0 || !ShowArrowOfMove(arrow, move)) arrow->Hide();
}

void CChessPad::HideHint() {
    m_shownHint = 0;
    if (m_hintArrow) m_hintArrow->Hide();
}

