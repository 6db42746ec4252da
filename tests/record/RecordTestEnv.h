// Scaffolding of the record-screen tests: the scene fixture with the game's own
// sprite sheets, a finder for buttons and labels by text, and a tap on a node.
#pragma once

#include <functional>
#include <string>

#include "Platform/Label.h"
#include "Platform/Menu.h"
#include "Shell/MainScene.h"
#include "Widgets/MenuItemFactory.h"
#include "tests/widgets/WidgetTestEnv.h"

namespace recordtest {

// The first node under `root` (depth first) that passes `match`.
inline platform::Node* FindNode(platform::Node* root, const std::function<bool(platform::Node*)>& match) {
    if (!root) return nullptr;
    for (const auto& child : root->getChildren()) {
        if (match(child.get())) return child.get();
        if (platform::Node* found = FindNode(child.get(), match)) return found;
    }
    return nullptr;
}

// The menu item captioned `text`, or the label showing it.
inline platform::MenuItem* FindButton(platform::Node* root, const std::string& text) {
    return dynamic_cast<platform::MenuItem*>(FindNode(root, [&](platform::Node* n) {
        auto* item = dynamic_cast<platform::MenuItem*>(n);
        platform::Label* label = item ? GetMenuItemLabel(item) : nullptr;
        return label && label->getString() == text;
    }));
}

inline platform::Label* FindLabel(platform::Node* root, const std::string& text) {
    return dynamic_cast<platform::Label*>(FindNode(root, [&](platform::Node* n) {
        auto* label = dynamic_cast<platform::Label*>(n);
        return label && label->getString() == text && label->isVisibleInTree();
    }));
}

class RecordTest : public testenv::SceneTest {
protected:
    void SetUp() override {
        testenv::SceneTest::SetUp();
        CMainScene::InitCommonRes();
    }
    // A touch on the middle of a node, through the dispatcher as a finger gives it.
    static void TapNode(platform::Node* node) {
        ASSERT_NE(node, nullptr);
        Tap(node->getWorldBoundingBox().center());
        Advance(0.05);
    }
};

}  // namespace recordtest
