// CReviewGraph (局势图): a reviewed game beside the board - a column per
// position for how the game stood (up: Red better, down: Black better, on the
// scale of the winning chances), the marked moves in their class's colour, the
// position the board shows outlined. Below it a line about the move shown (its
// class and the better move) or, for an unmarked one, the count of each class
// per side (a small panel: only the marked ones). When the move about to be played from the position shown
// was marked, its better move stands on the board as an arrow. Tapping the graph asks for that position. Once
// the record holds another game the graph hides.
#pragma once

#include <functional>
#include <vector>

#include "Analysis/GameReview.h"
#include "Platform/Label.h"
#include "Platform/Layer.h"

class CChessPad;

namespace board {

class CReviewGraph : public platform::Layer {
public:
    // A graph filling `area` for the review of `pad`'s record; `onTap` gets the ply tapped.
    static platform::Ptr<CReviewGraph> create(CChessPad* pad, platform::Rect area,
                                              analysis::GameReview review,
                                              std::function<void(int ply)> onTap);
    bool init(CChessPad* pad, platform::Rect area, analysis::GameReview review,
              std::function<void(int)> onTap);

    // Takes the review's arrow off the board and the graph off the screen.
    void Close();
    const analysis::GameReview& GetReview() const { return m_review; }
    // Whether the record holds another game now (the graph has hidden itself for good).
    bool IsStale() const { return m_stale; }
    const std::string& GetInfoText() const { return m_info->getString(); }
    // The graph's rectangle in design units, and the centre of a position's column.
    platform::Rect GetGraphRect() const;
    platform::Vec2 ColumnCentre(int ply) const;

    static constexpr const char* kTitle = "局势图";

    void onEnter() override;
    void update(float dt) override;
    bool onTouchBegan(platform::Touch* touch) override;
    void onTouchEnded(platform::Touch* touch) override;

private:
    void DrawColumns();
    void ShowPly(int ply);
    std::string MoveInfo(int ply, bool next) const;
    std::string Summary() const;
    int PlyAt(platform::Vec2 world) const;
    void onCleanup() override;

    CChessPad* m_pad = nullptr;
    analysis::GameReview m_review;
    std::function<void(int)> m_onTap;
    platform::Rect m_area;
    platform::Rect m_graph;  // in the layer's space
    platform::LayerColor* m_cursor = nullptr;
    platform::Label* m_info = nullptr;
    int m_shownPly = -1;
    bool m_flipped = false;
    bool m_stale = false;    // the record no longer holds the reviewed game
    bool m_compact = false;  // a strip: one line of text, the shorter summary
};

}  // namespace board
