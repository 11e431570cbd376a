// Queries on a whole database folder, answered as the viewer would show them.
#include <algorithm>
#include <iostream>

#include "commands.h"
#include "common/codepage.h"
#include "databasequery.h"
#include "viewer/database/gameindex.h"

namespace qvl {
namespace {

// Looks a system up by its ANSI name in a showsys or updsys list. It gives "-" when the list has
// no row for that name, otherwise "on" or "off" from the row's checked flag. With duplicate names,
// the first row decides.
const char* ChoiceState(const std::vector<SystemChoice>& rows, const std::string& name) {
    const auto row = std::find_if(rows.begin(), rows.end(),
                                  [&name](const SystemChoice& c) { return c.name == name; });
    return row == rows.end() ? "-" : row->checked ? "on" : "off";
}

// Text 1151 of the language the viewer would pick in the folder, passed to LoadEntries for a game
// without entries. It is "-" when DatabaseLanguage returns null.
std::string NoEntriesText(const std::string& folder) {
    const auto language = DatabaseLanguage(folder);
    return language ? language->LangText(1151) : "-";
}

}  // namespace

// Prints one tab-separated line per system tab, in catalogue order: the UTF-8 name, "tab" with a
// star on the start system, then its showsys and updsys state. Every updsys row whose name has no
// tab follows with "-" in the tab column.
int RunSystems(const Arguments& args) {
    const Options options(args, 1, kCatalogueOptions);
    ModuleLibrary library = DatabaseLibrary(options.Positional(0));
    const SystemsCatalogue catalogue = LoadCatalogue(library, options);
    std::vector<std::string> listed;
    for (std::size_t i = 0; i < catalogue.systems.size(); ++i) {
        const std::string& name = catalogue.systems[i].name;
        std::cout << Utf8FromAnsi(name) << "\ttab" << (i == catalogue.startSystem ? "*" : "")
                  << '\t' << ChoiceState(catalogue.showsys, name) << '\t'
                  << ChoiceState(catalogue.updsys, name) << '\n';
        listed.push_back(name);
    }
    // Second pass over updsys in its own order. The update state comes straight from the row,
    // while showsys is still looked up by name.
    for (const SystemChoice& row : catalogue.updsys) {
        if (std::find(listed.begin(), listed.end(), row.name) == listed.end()) {
            std::cout << Utf8FromAnsi(row.name) << "\t-\t"
                      << ChoiceState(catalogue.showsys, row.name) << '\t'
                      << (row.checked ? "on" : "off") << '\n';
        }
    }
    return 0;
}

// The filter is converted to ANSI and is empty when --filter is absent. The lines are printed in
// the order SortedOrder gives, not in index order.
int RunGameList(const Arguments& args) {
    const Options options(args, 2, CatalogueOptionsAnd("filter"));
    ModuleLibrary library = DatabaseLibrary(options.Positional(0));
    const SystemsCatalogue catalogue = LoadCatalogue(library, options);
    const SystemRecord& system = FindSystem(catalogue, options.Positional(1));
    const GameList games =
        BuildGameList(library, {system.name, system.module},
                      AnsiFromUtf8(options.Value("filter").value_or("")), options.CheatLng());
    for (const std::uint32_t index : games.SortedOrder()) {
        std::cout << Utf8FromAnsi(games.Line(index)) << '\n';
    }
    return 0;
}

// Only the first game whose name equals the ANSI form of the third argument is printed, because
// the loop returns after it. Its rows come as eight tab-separated fields, then a second pass lists
// each row with a positive tab as "tab N caption". A name matching no game raises UsageError.
int RunEntries(const Arguments& args) {
    const Options options(args, 3, kCatalogueOptions, {"discredz"});
    ModuleLibrary library = DatabaseLibrary(options.Positional(0));
    const SystemsCatalogue catalogue = LoadCatalogue(library, options);
    const SystemRecord& system = FindSystem(catalogue, options.Positional(1));
    const std::string game = AnsiFromUtf8(options.Positional(2));
    for (std::size_t i = 0; i < system.games.Size(); ++i) {
        if (system.games.Name(i) != game) {
            continue;
        }
        // The language is loaded inside the loop, but only once, since only one game is ever
        // matched.
        const EntryOptions entryOptions{options.CheatLng(), options.Flag("discredz"),
                                        NoEntriesText(options.Positional(0))};
        const GameEntries entries =
            LoadEntries(library, system.games.Line(i), system.module, entryOptions);
        for (const EntryRow& row : entries.rows) {
            std::cout << Utf8FromAnsi(row.caption) << '\t' << Utf8FromAnsi(row.description) << '\t'
                      << Utf8FromAnsi(row.module) << '\t' << Utf8FromAnsi(row.link) << '\t'
                      << row.language << '\t' << row.tab << '\t' << row.typeImage << '\t'
                      << row.stateImage << '\n';
        }
        for (const EntryRow& row : entries.rows) {
            if (row.tab > 0) {
                std::cout << "tab " << row.tab << '\t' << Utf8FromAnsi(row.caption) << '\n';
            }
        }
        return 0;
    }
    throw UsageError("no game named \"" + options.Positional(2) + "\" under " +
                     options.Positional(1));
}

}  // namespace qvl
