// The title screen: CMainScene loads the shared sprite sheets once per process and
// holds CMainLayer, which plays the background music and slides its single entry
// ("duiyi.png") in from the right; the entry opens the challenge browser.
#pragma once

#include "Platform/Layer.h"
#include "Platform/Menu.h"

class CMainScene : public platform::Scene {
public:
    // Null when the title layer cannot be built.
    static platform::Ptr<CMainScene> create();
    // Loads the shared sprite sheets; later calls return at once.
    static void InitCommonRes();

    // The slide-in delay after a fade from another screen: 1.45 s / 1.4.
    static constexpr float kSlideDelayAfterFade = 1.45f / 1.4f;

private:
    bool init();
};

class CMainLayer : public platform::Layer {
public:
    static platform::Ptr<CMainLayer> create();

    void visit(platform::RenderContext& ctx, const platform::Affine& parentWorld,
               float parentOpacity) override;

    platform::Node* GetSlidingContainer() const { return m_container; }

    // Tag of the entry button.
    static constexpr int kTagPlay = 1;

private:
    bool init();
    void StartSlide(float);
    void MenuCall(platform::Ref* sender);

    platform::Node* m_container = nullptr;
    platform::Node* m_play = nullptr;
};
