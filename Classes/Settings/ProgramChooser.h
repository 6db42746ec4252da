// CProgramChooser (选择引擎程序): the record browser's folder view over the whole
// file system, listing the programs (files the player may run) instead of
// records: it opens on the folder games are installed in, ".." walks up to
// "/", a touch on a program hands its path to the owner and closes the view;
// "取消" (or Escape) closes it without one.
#pragma once

#include <functional>
#include <string>

#include "Platform/Menu.h"
#include "Record/PgnFolderDialog.h"

class CProgramChooser : public CPgnFolderDialog {
public:
    using Callback = std::function<void(const std::string& path)>;
    static platform::Ptr<CProgramChooser> create(Callback chosen);
    CProgramChooser();

    void Close();

protected:
    void OnFileRow(const std::string& name) override;
    std::string Root() const override { return "/"; }
    void SetControlsEnabled(bool on) override;

private:
    bool init(Callback chosen);
    void onCleanup() override;

    Callback m_chosen;
    platform::Menu* m_menu = nullptr;
};
