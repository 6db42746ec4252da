// CAnalysisPanel (分析): what an engine thinks of the position the board shows,
// as it deepens - the evaluation from Red's side ("+1.35", "红方3步杀"), a bar
// that leans towards the side standing better, the depth, the best line in
// Chinese notation and an arrow on the board for its first move. It follows the
// board: a move made or a replay stepped starts the analysis again on the new
// position. The analysis runs on the source's own thread with an engine of its
// own, so the computer opponent's search neither waits for it nor is slowed
// by sharing tables; on a machine with one core it pauses while the computer
// thinks. Closing the panel (Close, or its 关闭 button) stops the analysis
// before it returns.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "Analysis/AnalysisSource.h"
#include "Platform/Label.h"
#include "Platform/Layer.h"
#include "Platform/Node.h"

class CChessPad;

namespace board {

class CAnalysisPanel : public platform::Node {
public:
    // A panel filling `area` (design units) for `pad`; without a source, the built-in engine.
    static platform::Ptr<CAnalysisPanel> create(CChessPad* pad, platform::Rect area,
                                                std::unique_ptr<analysis::IAnalysisSource> source = nullptr);
    bool init(CChessPad* pad, platform::Rect area, std::unique_ptr<analysis::IAnalysisSource> source);

    // Stops the analysis at once, takes the arrow off the board and the panel off the screen.
    void Close();
    // Called after the panel's own 关闭 button has closed it.
    void SetOnClosed(std::function<void()> onClosed) { m_onClosed = std::move(onClosed); }
    // Whether an analysis is under way (started and not yet stopped or paused).
    bool IsAnalysing() const { return m_analysing; }
    // What the panel shows now (UTF-8).
    const std::string& GetEvalText() const { return m_eval->getString(); }
    const std::string& GetLineText() const { return m_line->getString(); }
    int GetShownDepth() const { return m_shown.depth; }

    void onEnter() override;
    void update(float dt) override;

    // The text over the panel, and its button's.
    static constexpr const char* kTitle = "分析";
    static constexpr const char* kCloseCaption = "关闭";

private:
    // What the source's thread hands to the panel; it outlives the panel while a report is delivered.
    struct Mailbox {
        std::mutex mutex;
        int generation = 0;  // of the position the latest line belongs to
        bool fresh = false;
        analysis::AnalysisLine line;
    };

    float AddCloseButton(float right, float top, float height);
    void OnCloseButton();
    bool PositionChanged() const;
    void Restart();
    void Stop();
    void Show(const analysis::AnalysisLine& line);
    void ShowArrow();
    void onCleanup() override;

    CChessPad* m_pad = nullptr;
    std::unique_ptr<analysis::IAnalysisSource> m_source;
    std::function<void()> m_onClosed;
    std::shared_ptr<Mailbox> m_mailbox;
    int m_generation = 0;
    bool m_analysing = false;
    bool m_paused = false;  // one core: waiting for the computer's move
    unsigned char m_squares[256] = {};
    int m_side = -1;
    bool m_flipped = false;
    analysis::AnalysisLine m_shown;
    platform::Rect m_area;
    platform::Label* m_header = nullptr;
    platform::Label* m_eval = nullptr;
    platform::Label* m_line = nullptr;
    platform::LayerColor* m_redBar = nullptr;
    float m_barWidth = 0;
};

}  // namespace board
