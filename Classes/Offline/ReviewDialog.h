// CReviewDialog (复盘分析): asks how hard to look (快速, 普通, 深入: about 0.2 s,
// 1 s or 3 s a position), then reviews a copy of the game record on a thread of
// its own with the analysis engine the player chose (the built-in engine taking
// over, with a prompt, from one that fails), with a progress bar and 取消. The
// owner hears the finished review (on the main thread); a cancelled one is dropped. Closing the dialog in any
// way stops the review's thread before the dialog goes.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <thread>

#include "Analysis/GameReview.h"
#include "Platform/Label.h"
#include "Platform/Layer.h"
#include "Platform/Menu.h"
#include "Widgets/ModalLayer.h"

class CReviewDialog : public util::ModalLayer {
public:
    using Done = std::function<void(const analysis::GameReview&)>;
    // Reviews a copy of `record` as it is now.
    static platform::Ptr<CReviewDialog> create(const pgn::PGNFile& record, Done done);
    CReviewDialog();
    ~CReviewDialog() override;

    // The buttons: a strength (starts the review), or 取消.
    void Choose(analysis::ReviewStrength strength);
    void Cancel();
    bool IsReviewing() const { return m_worker.joinable(); }
    // Positions analysed so far and in all.
    int GetDone() const { return m_done; }
    int GetTotal() const { return m_total; }

    void update(float dt) override;

    static constexpr const char* kTitle = "复盘分析";

private:
    enum Tag { kTagQuick = 1, kTagNormal, kTagDeep, kTagCancel };
    bool init(const pgn::PGNFile& record, Done done);
    void MenuCall(platform::Ref* sender);
    void Finish();
    void StopWorker();
    void onCleanup() override;

    std::unique_ptr<pgn::PGNFile> m_record;
    std::unique_ptr<analysis::IAnalysisSource> m_source;
    Done m_doneCallback;
    std::thread m_worker;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_finished{false};
    std::atomic<int> m_done{0};
    std::atomic<int> m_total{0};
    analysis::GameReview m_review;  // written by the worker, read after it ended
    platform::Node* m_container = nullptr;
    platform::Menu* m_menu = nullptr;
    platform::Label* m_message = nullptr;
    platform::LayerColor* m_bar = nullptr;
    platform::LayerColor* m_barBack = nullptr;
    float m_barWidth = 0;
};
