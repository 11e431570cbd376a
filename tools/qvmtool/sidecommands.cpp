// The readers of the viewer's side windows, one line per row, for scripts:
// news and support topics, the patch list and the module statistics.
#include <iostream>

#include "commands.h"
#include "common/codepage.h"
#include "databasequery.h"
#include "platform/registry.h"
#include "viewer/database/modulestatistics.h"
#include "viewer/database/patchlist.h"
#include "viewer/database/topicbrowser.h"

namespace qvl {
namespace {

// The language text that formats the patch list's status line.
constexpr int kPatchStatus = 1129;

// The text of a number, or "#N" in a database without language modules.
std::string Text(const Language* language, int number) {
    // With no language, Text(nullptr, 1129) gives "#1129".
    return language ? language->LangText(number) : "#" + std::to_string(number);
}

// The alternate module directory as the viewer of this user reads it.
std::string StoredAltModuleDir() {
    Registry registry(RegistryRoot::CurrentUser);
    if (!registry.OpenKey(kSettingsKey, false)) {
        return {};
    }
    // A missing key or value gives an empty directory.
    return registry.ReadString("AltModDir").value_or("");
}

}  // namespace

int RunTopics(const Arguments& args) {
    // Two positional arguments, then only --cheatlng is accepted.
    const Options options(args, 2, {"cheatlng"});
    ModuleLibrary library = DatabaseLibrary(options.Positional(0));
    // Arguments arrive as UTF-8 and the database works in the ANSI code page; every printed text
    // is converted back.
    TopicBrowser browser(library, AnsiFromUtf8(options.Positional(1)));
    for (const std::string& topic : browser.Reload(options.CheatLng())) {
        // Each row is the caption, a tab, then the link.
        std::cout << Utf8FromAnsi(TopicBrowser::Caption(topic)) << '\t'
                  << Utf8FromAnsi(TopicBrowser::Link(topic)) << '\n';
    }
    return 0;
}

int RunTopic(const Arguments& args) {
    const Options options(args, 3, {"cheatlng"});
    ModuleLibrary library = DatabaseLibrary(options.Positional(0));
    TopicBrowser browser(library, AnsiFromUtf8(options.Positional(1)));
    for (const std::string& line :
         browser.Text(AnsiFromUtf8(options.Positional(2)), options.CheatLng())) {
        std::cout << Utf8FromAnsi(line) << '\n';
    }
    return 0;
}

int RunPatches(const Arguments& args) {
    const Options options(args, 1, {"cheatlng"});
    ModuleLibrary library = DatabaseLibrary(options.Positional(0));
    const PatchList list = ReadPatchList(library, options.CheatLng());
    const auto language = DatabaseLanguage(options.Positional(0));
    // Without a language, the raw status is printed unformatted.
    const std::string status =
        language ? language->LangFormat(kPatchStatus, list.status) : list.status;
    std::cout << "status\t" << Utf8FromAnsi(status) << '\n';
    for (const std::string& line : list.lines) {
        const PatchFields patch = SplitPatchLine(line);
        // Four tab-separated columns per patch: name, file, size and date.
        std::cout << Utf8FromAnsi(patch.name) << '\t' << Utf8FromAnsi(patch.file) << '\t'
                  << Utf8FromAnsi(patch.size) << '\t' << Utf8FromAnsi(patch.date) << '\n';
    }
    return 0;
}

int RunStats(const Arguments& args) {
    const Options options(args, 2, CatalogueOptionsAnd("altmoddir"));
    ModuleLibrary library = DatabaseLibrary(options.Positional(0));
    // value_or evaluates its argument first, so the stored setting is read from the registry even
    // when --altmoddir is given.
    library.SetAltModuleDir(options.Value("altmoddir").value_or(StoredAltModuleDir()));
    const SystemsCatalogue catalogue = LoadCatalogue(library, options);
    const SystemRecord& system = FindSystem(catalogue, options.Positional(1));
    const ModuleStatistics statistics =
        CountModuleEntries(FindEntryList(library, system.module), library.Places());
    const auto language = DatabaseLanguage(options.Positional(0));
    for (const StatisticsRow& row : StatisticsRows(statistics, Text(language.get(), kPresentTotal),
                                                   Text(language.get(), kAllTotal))) {
        std::cout << Utf8FromAnsi(row.caption) << '\t'
                  << (row.placeText ? Utf8FromAnsi(Text(language.get(), row.placeText)) : "-");
        for (const std::int64_t value : row.counts.values) {
            std::cout << '\t' << value;
        }
        std::cout << '\n';
    }
    return 0;
}

}  // namespace qvl
