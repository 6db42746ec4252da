// The game review's dialog; see ReviewDialog.h.
#include "Offline/ReviewDialog.h"

#include "Analysis/EngineAnalysis.h"
#include "Board/ChosenAnalysis.h"
#include "Data/DataManager.h"
#include "Pgn/PGNFile.h"
#include "Services/MusicUtil.h"
#include "Services/WindowUtil.h"
#include "Widgets/DialogStyle.h"
#include "Widgets/PanelTitleAndBack.h"
#include "Widgets/PromptText.h"

namespace {

constexpr float kMessageSize = 36;
constexpr float kBarHeight = 26;
const platform::Color4B kBarBackColour(40, 28, 18, 255);
const platform::Color4B kBarColour(220, 160, 40, 255);

}  // namespace

CReviewDialog::CReviewDialog() : util::ModalLayer(util::kModalPriority - 1) {}

// Destroying a std::thread that is still joinable ends the program, and the worker uses this
// object's members, so it must be joined first.
CReviewDialog::~CReviewDialog() { StopWorker(); }

platform::Ptr<CReviewDialog> CReviewDialog::create(const pgn::PGNFile& record, Done done) {
    platform::Ptr<CReviewDialog> dialog = platform::make<CReviewDialog>();
    return dialog->init(record, std::move(done)) ? dialog : nullptr;
}

bool CReviewDialog::init(const pgn::PGNFile& record, Done done) {
    // The review reads its own copy: the board's record stays the board's.
    m_record = std::make_unique<pgn::PGNFile>(record.traditional);
    // The copy is made by writing the record as text and reading it back, so the worker shares no
    // data with the board's record.
    const std::string text = record.ToText();
    m_record->ReadText(text.data(), text.size());
    m_doneCallback = std::move(done);
    // Positions, not moves: a game of 40 moves has 41, counting the one before the first move. The
    // total is therefore at least 1, and update can divide by it.
    m_total = m_record->manual.moveCount + 1;

    platform::Ptr<platform::Node> container = platform::Node::create();
    container->setScale(util::WindowUtil::button_scale);
    platform::Ptr<PanelTitleAndBack> panel = PanelTitleAndBack::create();
    if (!panel) return false;
    panel->changeHeight(0.36f);
    container->addChild(panel);
    container->setPosition(panel->CentredContainerPosition());
    const float width = panel->GetPanelSize().width;

    if (!dialogstyle::AddTitle(container.get(), kTitle, "", width / 2)) return false;
    platform::Ptr<platform::Label> message =
        platform::Label::create(dialogstyle::Caption("每步分析的时间"), dialogstyle::kSystemFont, kMessageSize);
    message->setColor(dialogstyle::kInkColour);
    message->setPosition(width / 2, -130);
    container->addChild(message);
    m_message = message.get();

    m_barWidth = width - 120;
    platform::Ptr<platform::LayerColor> back = platform::LayerColor::create(kBarBackColour, m_barWidth, kBarHeight);
    platform::Ptr<platform::LayerColor> bar = platform::LayerColor::create(kBarColour, 0, kBarHeight);
    back->setPosition(60, -200);
    bar->setPosition(60, -200);
    // The bar and its background stay hidden until Choose starts a review.
    back->setVisible(false);
    bar->setVisible(false);
    container->addChild(back);
    container->addChild(bar);
    m_barBack = back.get();
    m_bar = bar.get();

    const struct {
        int tag;
        const char* caption;
    } buttons[] = {{kTagQuick, "快速"}, {kTagNormal, "普通"}, {kTagDeep, "深入"}, {kTagCancel, "取消"}};
    platform::Ptr<platform::Menu> menu = platform::Menu::create();
    // Four equal columns between margins of 40. With a panel 600 wide, a column is 130 and the
    // middles are 105, 235, 365 and 495.
    const float step = (width - 80) / 4;
    float x = 40 + step / 2;
    for (const auto& b : buttons) {
        const platform::MenuCallback call = platform::bind(this, &CReviewDialog::MenuCall);
        platform::Ptr<platform::MenuItemSprite> item = b.tag == kTagCancel
                                                           ? dialogstyle::CreateCancelButton(call)
                                                           : dialogstyle::CreateTextButton(b.caption, call);
        if (!item) return false;
        item->setTag(b.tag);
        // Shrinks a button too wide for its column, leaving 10 free, but does not enlarge one: in
        // a column of 130, a button of 150 is scaled to 0.8.
        item->setScale(std::min(1.0f, (step - 10) / item->getContentSize().width));
        item->setPosition(x, -290);
        x += step;
        menu->addChild(item);
    }
    menu->setPosition(0, 0);
    container->addChild(menu);
    m_menu = menu.get();
    SetEscapeButton(kTagCancel);
    addChild(container);
    m_container = container.get();
    // Updates run from the start, but do nothing until Choose has started the worker.
    scheduleUpdate();
    return true;
}

void CReviewDialog::MenuCall(platform::Ref* sender) {
    util::MusicUtil::PlayEffectMusic();
    auto* item = dynamic_cast<platform::Node*>(sender);
    if (item == nullptr) return;
    switch (item->getTag()) {
        case kTagQuick:
            Choose(analysis::ReviewStrength::kQuick);
            break;
        case kTagNormal:
            Choose(analysis::ReviewStrength::kNormal);
            break;
        case kTagDeep:
            Choose(analysis::ReviewStrength::kDeep);
            break;
        default:
            Cancel();
            break;
    }
}

void CReviewDialog::Choose(analysis::ReviewStrength strength) {
    // A second choice is ignored: assigning to a std::thread that is still joinable would end the
    // program.
    if (IsReviewing()) return;
    for (int tag : {kTagQuick, kTagNormal, kTagDeep}) {
        if (platform::Node* item = m_menu->getChildByTag(tag)) item->setVisible(false);
    }
    m_barBack->setVisible(true);
    m_bar->setVisible(true);
    m_message->setString("分析中 0/" + std::to_string(m_total.load()));
    const analysis::ThinkLimit limit = analysis::ReviewThinkLimit(strength);
    // The source must be in place before the thread starts, since the worker uses it at once. When
    // no chosen analysis can be made, the built-in engine serves.
    m_source = board::MakeChosenAnalysis(datamanager::CDataManager::ShareDataManager()->GetEngineRoles());
    if (!m_source) m_source = std::make_unique<analysis::CEngineAnalysis>();
    m_worker = std::thread([this, limit] {
        // The worker touches no node of the screen. It reports through the atomic counter, which
        // update reads on the main thread.
        analysis::ReviewGame(*m_record, *m_source, limit, &m_cancel,
                             [this](int done, int, const analysis::AnalysisLine&) { m_done = done; }, &m_review);
        // Set last, after ReviewGame has filled m_review, so update cannot finish with half a
        // review.
        m_finished = true;
    });
}

// The flag goes up before the join, so that the wait ends once ReviewGame heeds it. It may be
// called again: after the join the thread is no longer joinable.
void CReviewDialog::StopWorker() {
    m_cancel = true;
    if (m_worker.joinable()) m_worker.join();
}

void CReviewDialog::Cancel() {
    StopWorker();
    // Removal from the parent may give up the last reference to the dialog; this one keeps it
    // alive until the method returns.
    platform::Ptr<CReviewDialog> keep(this);
    m_doneCallback = nullptr;
    removeFromParent();
}

void CReviewDialog::update(float) {
    if (!IsReviewing()) return;
    // Each counter is read once, so the text and the bar show the same state: 10 of 41 fills a bar
    // of 480 to about 117.
    const int done = m_done, total = m_total;
    m_message->setString("分析中 " + std::to_string(done) + "/" + std::to_string(total));
    m_bar->changeWidthAndHeight(m_barWidth * static_cast<float>(done) / static_cast<float>(total), kBarHeight);
    if (m_finished) Finish();
}

void CReviewDialog::Finish() {
    // The worker has nothing left to do, so this wait is short. After it m_review can be read
    // without a lock.
    m_worker.join();
    platform::Ptr<CReviewDialog> keep(this);
    // Moved to a local first, because leaving the scene can run onCleanup, which empties
    // m_doneCallback.
    Done done = m_cancel ? nullptr : std::move(m_doneCallback);
    m_doneCallback = nullptr;
    // Taken before the removal, after which getParent no longer gives the screen, and held so that
    // it outlasts the owner's callback for the prompt below.
    platform::Ptr<platform::Node> screen(getParent());
    removeFromParent();
    if (done) done(m_review);
    // The analysis engine failed on the way and the built-in engine finished the review.
    std::string notice;
    if (screen && m_source->TakeNotice(notice))
        PromptText(screen.get(), util::WindowUtil::height * 0.5f, notice.c_str());
}

// Also covers a dialog that goes with its screen, without 取消: the worker is stopped and the owner
// hears nothing.
void CReviewDialog::onCleanup() {
    StopWorker();
    m_doneCallback = nullptr;
    util::ModalLayer::onCleanup();
}
