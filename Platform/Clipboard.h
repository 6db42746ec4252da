// The desktop's clipboard as UTF-8 text: what a text field pastes and what the
// record browser reads a pasted game from. Without a video subsystem (or with
// nothing on the clipboard) the text is empty. Under the headless driver's
// offscreen video the clipboard is the process's own, which scripts fill.
#pragma once

#include <string>

namespace platform {

std::string getClipboardText();
bool setClipboardText(const std::string& utf8);

}  // namespace platform
