#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "rar/trar.h"
#include "viewer/archive/htmlarchive.h"
#include "viewer/database/language.h"
#include "viewer/database/systemcatalogue.h"
#include "viewer/maincontrol/entrypanel.h"
#include "viewer/maincontrol/gamelistview.h"
#include "viewer/maincontrol/mainview.h"
#include "viewer/maincontrol/quicksearch.h"

namespace qvl {

// The settings the game list and the entry view follow.
struct ViewerOptions {
    CheatLanguage cheatlng = CheatLanguage::English;
    bool discredz = false;
    bool autotab = true;
    // The HTML export zips an HTML archive's pages like any archive's files.
    bool htmlAsArchive = false;
};

// The main window's logic without its widgets: the systems with their game
// lists and filters, the quick search, the selected game's entries and the
// entry shown. Every change is reported to the MainView.
class MainController {
  public:
    MainController(ModuleLibrary& library, const Language& language, TRAR& rar, MainView& view);

    void SetOptions(const ViewerOptions& options) { options_ = options; }

    // Reads the systems catalogue; ChangeSystem then shows one.
    void LoadCatalogue(const CatalogueSettings& settings);
    const SystemsCatalogue& Catalogue() const { return catalogue_; }
    bool HasSystem() const { return current_ < catalogue_.systems.size(); }
    std::size_t CurrentSystem() const { return current_; }
    const SystemRecord& System() const { return catalogue_.systems[current_]; }

    // Leaves the current system (keeping its selection and scroll position)
    // and shows another one.
    void ChangeSystem(std::size_t index);

    const GameListView& List() const { return list_; }
    int Selected() const { return selected_; }
    // The user moved the selection.
    void Select(int row);
    void OpenSelectedGame();
    // A click in the list: the quick-search text ends and the game opens.
    void ClickGame(int row);

    const QuickSearch& Search() const { return search_; }
    void SetHistory(std::vector<std::string> history) { search_.SetHistory(std::move(history)); }
    // Keys typed into the game list add to the quick-search text.
    void TypeChar(char c);
    void Backspace();
    // The quick-search box's text as the user edits it there.
    void SearchTextEdited(std::string text);
    // Enter in the quick-search box, or leaving it.
    void CommitSearchText() { search_.Commit(); }

    // All, new and user games.
    void ApplyFilter(ListFilter filter);
    // The answer of the "Search..." box.
    void SearchGames(const std::string& answer);

    const GameEntries& Entries() const { return entries_; }
    const EntryRow* RowOfTab(int tab) const;
    void ShowEntryTab(int tab);
    // Double click on an entry row; false when the row cannot be shown.
    bool OpenRow(int row);
    // Whether the text shown is set in the proportional font.
    bool ProportionalText() const;
    // The name of the selected game; empty without one.
    std::string SelectedGameName() const;
    // The pages of the HTML archive shown.
    const HtmlPages& Html() const { return html_; }

    // Position and filter texts of the status bar.
    std::string StatusPosition() const;
    std::string StatusFilter() const;
    // The window caption after the application name.
    std::string Caption() const;
    std::string EngineLine() const;
    std::string IssueLine() const;

  private:
    void QuickSearchNow();
    void Rebuild(std::string_view filterText);
    bool LoadSelectedEntries();
    EntryPanel TextPanel(const EntryRow& row, int tab);
    std::string ArchivePath(const std::string& module) const;
    void UpdateStatus();

    ModuleLibrary& library_;
    const Language& language_;
    TRAR& rar_;
    MainView& view_;
    ViewerOptions options_;
    SystemsCatalogue catalogue_;
    std::size_t current_ = static_cast<std::size_t>(-1);
    GameListView list_;
    int selected_ = -1;
    int lastShown_ = -1;
    QuickSearch search_;
    GameEntries entries_;
    bool proportionalText_ = false;  // the tab shown holds a proportional text
    int loadedTextTab_ = -1;
    HtmlPages html_;
};

}  // namespace qvl
