// Scroll bar of the record screens' lists.
#include "Record/ListScrollBar.h"

#include <algorithm>

namespace {
const char* const kTrack = "nullbk@2x.png";
const char* const kThumb = "gamescene/thun.png";
// Thinner than this the thumb is hard to catch.
constexpr float kMinThumbLengths = 3;
}  // namespace

void CListScrollBar::Rebuild(platform::Node* parent, platform::TableView* table, platform::Vec2 centre,
                             int rows, float rowHeight) {
    Remove();
    const float viewHeight = table->getViewSize().height;
    if (rowHeight * rows <= viewHeight) return;
    platform::Ptr<platform::Slider> bar = platform::Slider::create(kTrack, kThumb);
    if (!bar) return;
    platform::Sprite* thumb = bar->getThumb();
    const float shown = viewHeight / (rowHeight * rows);
    const float thumbScale = std::max(kMinThumbLengths, viewHeight * shown / thumb->getContentSize().width);
    thumb->setScaleX(thumbScale);
    // The thumb's middle travels a track shorter by the thumb's length, so the
    // whole thumb stays beside the list at either end.
    const float thumbLength = std::min(thumb->getContentSize().width * thumbScale, viewHeight / 2);
    const platform::Size track = bar->getTrack()->getContentSize();
    bar->getTrack()->setScaleX((viewHeight - thumbLength) / track.width);
    bar->setContentSize({viewHeight - thumbLength, track.height});
    // Turned a quarter clockwise, the track's left end (the minimum, the first rows) is at the top.
    bar->setRotation(90);
    bar->setPosition(centre);
    m_table = table;
    m_minOffset = viewHeight - rowHeight * rows;
    bar->setMinimumValue(m_minOffset);
    bar->setMaximumValue(0);
    bar->setValue(std::clamp(table->getContentOffset().y, m_minOffset, 0.0f));
    bar->onValueChanged = [this](platform::Slider*, float value) { OnThumbMoved(value); };
    parent->addChild(bar, 3);
    m_bar = bar;
}

void CListScrollBar::Remove() {
    if (m_bar) m_bar->removeFromParent();
    m_bar = nullptr;
}

void CListScrollBar::OnScrolled() {
    if (!m_bar || !m_table || m_syncing) return;
    m_syncing = true;
    m_bar->setValue(std::clamp(m_table->getContentOffset().y, m_minOffset, 0.0f));
    m_syncing = false;
}

void CListScrollBar::OnThumbMoved(float value) {
    if (m_syncing || !m_table) return;
    m_syncing = true;
    m_table->setContentOffset({0, std::clamp(value, m_minOffset, 0.0f)});
    m_syncing = false;
}

void CListScrollBar::SetEnabled(bool on) {
    if (m_bar) m_bar->setEnabled(on);
}
