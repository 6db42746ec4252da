// The fading message bubble: a short text (optionally with a green title) on a
// stretchable dark background, shown over a node for a few seconds and faded out.
// One bubble per parent node is made on first use and reused, and every new prompt
// replaces the previous one at once with its own full display time.
#pragma once

#include <string>

#include "Platform/Label.h"
#include "Platform/Sprite.h"

class CPromptText : public platform::Sprite {
public:
    static platform::Ptr<CPromptText> create();

    void Prompt(const char* text, bool titled, const char* title, float seconds, platform::Color3B colour);
    void Hide();

    platform::Label* GetTextLabel() const { return m_text; }
    platform::Label* GetTitleLabel() const { return m_title; }
    platform::Scale9Sprite* GetBackground() const { return m_background; }

private:
    bool init();

    platform::Scale9Sprite* m_background = nullptr;
    platform::Label* m_text = nullptr;
    platform::Label* m_title = nullptr;
    float m_naturalWidth = 0;
    float m_naturalHeight = 0;
};

// Tag of the bubble under its parent.
constexpr int kPromptTextTag = 3003;

// Shows `text` over `node` at height y (a null text hides the bubble). Texts may be
// UTF-8 or GBK.
void PromptText(platform::Node* node, float y, const char* text, bool titled = false, const char* title = "",
                float seconds = 2.0f, platform::Color3B colour = platform::Color3B::white());
