// CSoftInfo: the information panel - the product name with the version it was built
// as, and the project's web page.
#pragma once

#include <string>

#include "Settings/SettingsPanel.h"

class CSoftInfo : public CSettingsPanel {
public:
    static platform::Ptr<CSoftInfo> create();
    // Creates the panel, adds it to `screen` and slides it in; null when a picture is missing.
    static CSoftInfo* Show(platform::Node* screen);

    // The entry slide from the right.
    void RunAction();

    // "ZERoduz" with the build's version, and the web page address.
    static std::string ProductText();
    static std::string WebPageText();

    enum Tag { kTagFeedback = 0, kTagClose = 1 };

private:
    bool init();
    void MenuCall(platform::Ref* sender) override;
};
