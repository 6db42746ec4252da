// CChallengeMainLayer: the hub of the game, reached from the title screen. A column
// of four entries slides in from the right - a game against the computer and the
// three puzzle collections - with a back button to the title screen in the corner.
// Choosing a collection hides the column and shows that collection's level list.
#pragma once

#include "Platform/Layer.h"
#include "Platform/Menu.h"

class ChallengeList;

class CChallengeMainLayer : public platform::Layer {
public:
    static platform::Ptr<CChallengeMainLayer> create();

    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

    // Registers the level list shown for a collection (0..2).
    void SetChallengeList(int collection, ChallengeList* list);
    ChallengeList* GetChallengeList(int collection) const;


    enum Tag {
        kTagOffline = 10,
        kTagCollection0 = 0,
        kTagCollection1 = 1,
        kTagCollection2 = 2,
        kTagBack = 11
    };

    // Distance the column slides, and the pause before it does (half the fade into the hub).
    static constexpr float kSlideDistance = 315;
    static constexpr float kSlideDelay = 1.45f / 2;

private:
    bool init();
    void MenuCall(platform::Ref* sender);
    void OpenCollection(int collection);
    void OnDisplayMain(platform::Ref*);
    void SlideIn(float);
    void AskForAdvert(float);

    float OffScreenX() const;
    platform::Node* m_column = nullptr;
    // Created on first use; they live beside the chooser in its scene.
    ChallengeList* m_lists[3] = {};
};
