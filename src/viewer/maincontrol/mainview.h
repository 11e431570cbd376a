#pragma once

#include <string>

#include "viewer/maincontrol/entrypanel.h"

namespace qvl {

// What the main window shows of the controller's state. The controller calls
// these after each change; the window reads the details back from it.
class MainView {
  public:
    virtual ~MainView() = default;

    // The system's whole game list changed (other system or other filter).
    virtual void ShowGameList() = 0;
    // Selects the row; with top >= 0 the row `top` becomes the first visible.
    virtual void ShowSelection(int row, int top) = 0;
    // The first visible row of the game list.
    virtual int TopRow() const = 0;
    virtual void ShowSearchText() = 0;
    virtual void ShowStatus(const std::string& position, const std::string& filter) = 0;
    // Rows and tabs of the game's entries; the "Index" tab is selected.
    virtual void ShowEntries() = 0;
    virtual void ShowEntryPanel(const EntryPanel& panel) = 0;
    // Caption and the about box's lines of the current system.
    virtual void ShowSystem() = 0;
};

}  // namespace qvl
