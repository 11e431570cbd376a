/*
 * Holds the main window's state without its widgets: the systems catalogue, the current system's
 * game list view and selection, the quick search, the selected game's entries and which text tab
 * is loaded. Each user action updates that state and then calls MainView, and the window reads the
 * details back through the getters. lastShown_ names the game whose entries were last shown, so
 * OpenSelectedGame loads only when the selection has moved; setting it to -1 forces a load. Entry
 * tabs become EntryPanel values, with HTML archive pages listed through TRAR and texts read from
 * the module library.
 */
#include "viewer/maincontrol/maincontroller.h"

#include "common/casefold.h"
#include "viewer/archive/htmlarchive.h"
#include "viewer/database/entrydescription.h"
#include "viewer/maincontrol/entrytext.h"

namespace qvl {
namespace {

// Version, revision letter and build date of this program for the about box.
constexpr std::string_view kEngineArguments = "1.42|a|Dec-2-99";
constexpr int kNoEntriesText = 1151;

EntryType TypeOf(const EntryRow& row) {
    return static_cast<EntryType>(row.type);
}

// Only the new and user games filters have a filter text; every other filter gives an empty one.
std::string_view FilterText(ListFilter filter) {
    switch (filter) {
        case ListFilter::NewGames:
            return kNewGamesFilter;
        case ListFilter::UserGames:
            return kUserGamesFilter;
        default:
            return {};
    }
}

}  // namespace

MainController::MainController(ModuleLibrary& library, const Language& language, TRAR& rar,
                               MainView& view)
    : library_(library), language_(language), rar_(rar), view_(view) {}

void MainController::LoadCatalogue(const CatalogueSettings& settings) {
    list_ = {};  // it shows a list of the catalogue being replaced
    catalogue_ = LoadSystems(library_, settings);
    // -1 converted to size_t is the largest value, so HasSystem stays false until ChangeSystem
    // picks a system.
    current_ = static_cast<std::size_t>(-1);
}

void MainController::ChangeSystem(std::size_t index) {
    if (index >= catalogue_.systems.size()) {
        return;
    }
    // The outgoing system's selection and first visible row are saved in its record, so coming
    // back to it restores both.
    if (HasSystem()) {
        SystemRecord& leaving = catalogue_.systems[current_];
        leaving.savedSelection = selected_;
        leaving.savedTop = view_.TopRow();
    }
    current_ = index;
    const SystemRecord& system = System();
    // list_ points at this record's games, so it must be rebuilt whenever those games are
    // replaced, as Rebuild does.
    list_ = GameListView(&system.games);
    view_.ShowGameList();
    selected_ = system.savedSelection;
    // A saved selection that no longer fits, such as row 40 in a list of 12, falls back to the
    // first row, or to -1 when the list is empty.
    if (selected_ < 0 || selected_ >= list_.Size()) {
        selected_ = list_.Empty() ? -1 : 0;
    }
    view_.ShowSelection(selected_, system.savedTop);
    // Forces a load even when the row number equals the one shown in the previous system.
    lastShown_ = -1;
    OpenSelectedGame();
    view_.ShowSystem();
    UpdateStatus();
}

void MainController::Select(int row) {
    if (row >= 0 && row < list_.Size()) {
        selected_ = row;
    }
    UpdateStatus();
}

void MainController::OpenSelectedGame() {
    // With no game selected, the entries are cleared and the panel emptied, and -1 lets the next
    // selection load.
    if (selected_ < 0) {
        entries_ = {};
        lastShown_ = -1;
        view_.ShowEntries();
        view_.ShowEntryPanel({});
        return;
    }
    if (!LoadSelectedEntries()) {
        return;
    }
    // With autotab the first tab opens at once; tab 0 would only clear the panel.
    if (entries_.tabCount > 0 && options_.autotab) {
        ShowEntryTab(1);
    }
    // Only now is the game shown: one whose first tab failed is tried again.
    lastShown_ = selected_;
}

bool MainController::LoadSelectedEntries() {
    // The game already shown is not loaded again, which leaves the panel and the loaded text as
    // they are.
    if (selected_ == lastShown_) {
        return false;
    }
    UpdateStatus();
    const EntryOptions options{options_.cheatlng, options_.discredz,
                               language_.LangText(kNoEntriesText)};
    entries_ = LoadEntries(library_, list_.Line(selected_), System().module, options);
    // A new game starts with no text loaded, so TextPanel cannot reuse the previous game's text
    // for a tab number both games share.
    proportionalText_ = false;
    loadedTextTab_ = -1;
    view_.ShowEntries();
    view_.ShowEntryPanel({});
    return true;
}

void MainController::ClickGame(int row) {
    // The quick-search text ends before the selection changes, so TakeForClick can compare it with
    // the last matched name.
    search_.TakeForClick();
    view_.ShowSearchText();
    if (row >= 0 && row < list_.Size()) {
        selected_ = row;
    }
    OpenSelectedGame();
    UpdateStatus();
}

void MainController::TypeChar(char c) {
    search_.Append(c);
    view_.ShowSearchText();
    QuickSearchNow();
}

void MainController::Backspace() {
    // Nothing was removed, so the list and the view are left alone.
    if (!search_.Backspace()) {
        return;
    }
    view_.ShowSearchText();
    QuickSearchNow();
}

void MainController::SearchTextEdited(std::string text) {
    search_.SetText(std::move(text));
    QuickSearchNow();
}

void MainController::QuickSearchNow() {
    // An empty text, or a text that no row starts with, leaves the selection where it is.
    if (search_.Text().empty()) {
        return;
    }
    const int row = list_.FindPrefix(search_.Text());
    if (row < 0) {
        return;
    }
    selected_ = row;
    // The full name is kept so that a later click can tell whether the typed text was already the
    // whole name.
    search_.SetLastMatch(list_.Name(row));
    // The found row also becomes the first visible row. Only the selection moves; the game's
    // entries load only when OpenSelectedGame runs.
    view_.ShowSelection(row, row);
    UpdateStatus();
}

void MainController::ApplyFilter(ListFilter filter) {
    if (!HasSystem()) {
        return;
    }
    // Choosing the filter already in use only refreshes the status bar.
    if (System().listFilter != filter) {
        Rebuild(FilterText(filter));
        catalogue_.systems[current_].listFilter = filter;
        // Rebuild puts the selection on row 0, which may be the same number as the game shown
        // before, so -1 forces a load.
        lastShown_ = -1;
        OpenSelectedGame();
    }
    UpdateStatus();
}

void MainController::SearchGames(const std::string& answer) {
    // An empty answer, or one equal to the current search by EqualsFoldAZ, keeps the list as it
    // is.
    if (HasSystem() && !answer.empty() && !EqualsFoldAZ(answer, System().searchText)) {
        Rebuild(answer);
        catalogue_.systems[current_].searchText = answer;
        catalogue_.systems[current_].listFilter = ListFilter::Search;
        lastShown_ = -1;
        OpenSelectedGame();
    }
    UpdateStatus();
}

void MainController::Rebuild(std::string_view filterText) {
    // Needs a current system, and both callers check HasSystem first. The selection goes to the
    // first row, or to -1 when nothing matches, and the view scrolls to the top.
    SystemRecord& system = catalogue_.systems[current_];
    system.games =
        BuildGameList(library_, {system.name, system.module}, filterText, options_.cheatlng);
    list_ = GameListView(&system.games);
    view_.ShowGameList();
    selected_ = list_.Empty() ? -1 : 0;
    view_.ShowSelection(selected_, 0);
}

const EntryRow* MainController::RowOfTab(int tab) const {
    for (const EntryRow& row : entries_.rows) {
        if (row.tab == tab) {
            return &row;
        }
    }
    return nullptr;
}

void MainController::ShowEntryTab(int tab) {
    if (tab == 0) {
        view_.ShowEntryPanel({});
        return;
    }
    const EntryRow* row = RowOfTab(tab);
    if (row == nullptr) {
        return;
    }
    // Set before the switch, so it is also false for tabs that show no text.
    proportionalText_ = TypeOf(*row) == EntryType::ProportionalText;
    EntryPanel panel{PanelCode::None, tab, {}, false, TextFont::Keep, 0, {}, {}};
    // With htmlAsArchive an HTML archive row takes the Archive branch below.
    const EntryType type = TypeOf(*row) == EntryType::HtmlArchive && options_.htmlAsArchive
                               ? EntryType::Archive
                               : TypeOf(*row);
    switch (type) {
        case EntryType::Archive:
            panel.code = PanelCode::Archive;
            panel.content = row->description;
            panel.archive = ArchivePath(row->module);
            panel.link = row->link;
            break;
        case EntryType::HtmlArchive:
            panel.code = PanelCode::Html;
            panel.content = row->description;
            html_.archive = ArchivePath(row->module);
            // The stored names under the row's link folder are kept in html_ for the window to
            // read through Html(); the panel itself carries only the description.
            html_.files = ListEntryFolder(rar_, html_.archive, row->link);
            break;
        case EntryType::WebLink:
            panel.code = PanelCode::Link;
            panel.content = row->link;
            break;
        case EntryType::Credits: {
            EntryText credits = LoadCredits(library_, *row);
            panel.code = PanelCode::Credits;
            panel.content = std::move(credits.text);
            panel.lines = credits.lines;
            break;
        }
        case EntryType::FixedText:
        case EntryType::ProportionalText:
        case EntryType::PlainText:
            // TextPanel builds the whole panel and replaces the one started above.
            panel = TextPanel(*row, tab);
            break;
    }
    // For text tabs, TextPanel has already sent an empty panel, so this second call delivers the
    // loaded text.
    view_.ShowEntryPanel(panel);
}

EntryPanel MainController::TextPanel(const EntryRow& row, int tab) {
    EntryPanel panel{PanelCode::Text, tab, {}, false, TextFont::Keep, 0, {}, {}};
    // A game with a single text tab keeps its text, and with it the scroll
    // position and selection, while the user visits its other tabs.
    if (entries_.textTabCount == 1 && loadedTextTab_ == tab) {
        // The panel goes out with reload false and no content.
        return panel;
    }
    panel.reload = true;
    if (TypeOf(row) == EntryType::FixedText) {
        panel.font = TextFont::Fixed;
    } else if (TypeOf(row) == EntryType::ProportionalText) {
        panel.font = TextFont::Proportional;
    }
    // Emptied first: a text that fails to load must not leave the previous
    // one on show.
    loadedTextTab_ = -1;
    view_.ShowEntryPanel(panel);
    EntryText text = LoadEntryText(library_, row);
    panel.content = std::move(text.text);
    panel.lines = text.lines;
    // Set only after the text is read, so it names the tab whose text is on show.
    loadedTextTab_ = tab;
    return panel;
}

bool MainController::ProportionalText() const {
    return proportionalText_;
}

std::string MainController::SelectedGameName() const {
    if (selected_ < 0 || selected_ >= list_.Size()) {
        return {};
    }
    return list_.Name(selected_);
}

std::string MainController::ArchivePath(const std::string& module) const {
    const std::string name = ModuleFileName(module);
    // Where no place holds it, the alternate folder is tried all the same and
    // the component reports the missing archive.
    return library_.Locate(name).value_or(library_.Places().altModuleDir + name);
}

bool MainController::OpenRow(int row) {
    // A row outside the entries counts as handled (true), so false comes only from a real row that
    // cannot be shown.
    if (row < 0 || row >= static_cast<int>(entries_.rows.size())) {
        return true;
    }
    const EntryRow& entry = entries_.rows[static_cast<std::size_t>(row)];
    // Rows marked with kRedCross and rows with a tab below 1 cannot be opened.
    if (entry.stateImage == kRedCross || entry.tab < 1) {
        return false;
    }
    ShowEntryTab(entry.tab);
    return true;
}

std::string MainController::StatusPosition() const {
    // Shows the 1-based row over the count. Row 4 of 120 gives "5/120"; no selection in an empty
    // list gives "0/0".
    return std::to_string(selected_ + 1) + "/" + std::to_string(list_.Size());
}

std::string MainController::StatusFilter() const {
    if (!HasSystem()) {
        return {};
    }
    // Every other filter falls through to the default text.
    switch (System().listFilter) {
        case ListFilter::NewGames:
            return language_.LangText(1148);
        case ListFilter::Search:
            return language_.LangFormat(1149, System().searchText);
        case ListFilter::UserGames:
            return language_.LangText(1150);
        default:
            return language_.LangText(1147);
    }
}

std::string MainController::Caption() const {
    // For example, issue "12" and system "PC" give "12 [PC]".
    return HasSystem() ? System().issue + " [" + System().name + "]" : std::string();
}

std::string MainController::EngineLine() const {
    return language_.LangFormat(1021, kEngineArguments);
}

std::string MainController::IssueLine() const {
    if (!HasSystem()) {
        return {};
    }
    const SystemRecord& s = System();
    // The fields are joined with "|" into one argument for the format, the same way
    // kEngineArguments is.
    return language_.LangFormat(1020, s.issue + "|" + s.name + "|" + s.compilationDate);
}

void MainController::UpdateStatus() {
    view_.ShowStatus(StatusPosition(), StatusFilter());
}

}  // namespace qvl
