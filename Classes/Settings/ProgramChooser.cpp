// The program chooser of the engine list; see ProgramChooser.h.
#include "Settings/ProgramChooser.h"

#include <sys/stat.h>

#include "Services/MusicUtil.h"
#include "Widgets/MenuItemFactory.h"

namespace {

// Where the engine packages install their programs, the first that is there.
const char* const kStartFolders[] = {"/usr/games/", "/usr/local/bin/", "/usr/bin/"};

// Takes the first entry that is a folder; a link to one counts too, as stat follows links. Each
// result ends in a slash because OnFileRow appends the file name directly to the current path.
std::string StartFolder() {
    for (const char* folder : kStartFolders) {
        struct stat info;
        if (::stat(folder, &info) == 0 && S_ISDIR(info.st_mode)) return folder;
    }
    return "/";
}

}  // namespace

CProgramChooser::CProgramChooser() : CPgnFolderDialog(util::kModalPriority - 2, record::ListedFiles::kPrograms) {}

platform::Ptr<CProgramChooser> CProgramChooser::create(Callback chosen) {
    platform::Ptr<CProgramChooser> chooser = platform::make<CProgramChooser>();
    if (!chooser->init(std::move(chosen))) return nullptr;
    return chooser;
}

bool CProgramChooser::init(Callback chosen) {
    Layout layout{"选择引擎程序", 0.97f, -108, -140, 500};
    layout.emptyNote = "此文件夹中没有程序";
    if (!InitDialog(layout)) return false;
    m_chosen = std::move(chosen);
    platform::Ptr<platform::Menu> menu = record::MakeButtonRow(
        {{util::kDismissButtonTag, "取消", 315}}, -700, "btnBg.png", 32, platform::Color3B::white(),
        [this](platform::Ref*) {
            util::MusicUtil::PlayEffectMusic();
            Close();
        });
    if (!menu) return false;
    GetContainer()->addChild(menu, 2);
    m_menu = menu;
    SetEscapeButton(util::kDismissButtonTag);
    // The path is set before the refresh so that the first listing already shows the start folder.
    SetCurrentPath(StartFolder());
    RefreshList();
    EnterAction();
    return true;
}

void CProgramChooser::onCleanup() {
    // Lets go of the callback together with anything it captured from the owner.
    m_chosen = nullptr;
    CPgnFolderDialog::onCleanup();
}

void CProgramChooser::SetControlsEnabled(bool on) {
    CPgnFolderDialog::SetControlsEnabled(on);
    // The menu pointer stays null until init has built the button row.
    if (m_menu) m_menu->setEnabled(on);
}

void CProgramChooser::Close() {
    // Holds the chooser until this method ends, as leaving the parent may drop the last other
    // reference.
    platform::Ptr<CProgramChooser> keep(this);
    Hide();
    removeFromParent();
}

void CProgramChooser::OnFileRow(const std::string& name) {
    // Callback and path are copied before Close, which can clear m_chosen through onCleanup and
    // destroy the chooser. The owner is called last, with the view already gone: "/usr/games/" and
    // "chess" arrive as "/usr/games/chess".
    const Callback chosen = m_chosen;
    const std::string path = GetCurrentPath() + name;
    Close();
    if (chosen) chosen(path);
}
