#pragma once

#include "viewer/maincontrol/mainview.h"

namespace qvl {

// The main window's view as the HTML export sees it: nothing on a screen,
// only the entry panel shown last, which the export takes its text, archive
// and link from.
class PanelRecorder : public MainView {
  public:
    const EntryPanel& Panel() const { return panel_; }

    void ShowGameList() override {}
    void ShowSelection(int, int) override {}
    int TopRow() const override { return 0; }
    void ShowSearchText() override {}
    void ShowStatus(const std::string&, const std::string&) override {}
    void ShowEntries() override { panel_ = {}; }
    void ShowEntryPanel(const EntryPanel& panel) override { panel_ = panel; }
    void ShowSystem() override {}

  private:
    EntryPanel panel_;
};

}  // namespace qvl
