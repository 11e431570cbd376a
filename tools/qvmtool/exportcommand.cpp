// The HTML export of the viewer without its window: the same files from the
// same database, the log on standard output.
#include <iostream>

#include "commands.h"
#include "common/codepage.h"
#include "common/paths.h"
#include "consoleupdatefeedback.h"
#include "databasequery.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "viewer/export/htmlexporter.h"
#include "viewer/preferences/settings.h"

namespace qvl {
namespace {

// Prints the log; the settings belong to the viewer, which is not running.
class ConsoleExportHost : public ExportHost {
  public:
    void Log(const std::string& line) override { std::cout << line << '\n' << std::flush; }
    void SaveSettings() override {}
    void LoadSettings() override {}
    bool Stopped() const override { return false; }
};

// A text setting of this user's viewer, or the viewer's default.
std::string StoredText(const std::string& name, const std::string& fallback) {
    Registry registry(RegistryRoot::CurrentUser);
    if (!registry.OpenKey(kSettingsKey, false)) {
        return fallback;
    }
    return registry.ReadString(name).value_or(fallback);
}

}  // namespace

int RunExport(const Arguments& args) {
    const Options options(args, 2, {"cheatlng", "out"},
                          {"onlynew", "nonewimg", "nozip", "discredz", "site"});
    if (!options.Value("cheatlng")) {
        throw UsageError("needs --cheatlng english or german");
    }
    const std::string folder = WithTrailingSlash(options.Positional(0));
    std::unique_ptr<Language> language = DatabaseLanguage(folder);
    if (!language) {
        language = std::make_unique<Language>(folder);
    }
    ExportDatabase database;
    database.programDir = folder;
    database.altModuleDir = StoredText("AltModDir", "");
    database.tempDir = WinTempDir();
    database.cheatlng = options.CheatLng();
    database.discredz = options.Flag("discredz");
    ExportSource source(database, *language, AnsiFromUtf8(options.Positional(1)));
    const ExportPlaces places{
        WithTrailingSlash(options.Value("out").value_or(folder + "EXPORTHTML")), database.tempDir,
        StoredText("WebSite", MakerAddresses{}.webSite),
        StoredText("ArchivePassword", kDefaultArchivePassword)};
    ConsoleExportHost host;
    ConsoleUpdateFeedback feedback;
    HtmlExporter exporter(source, host, feedback, places);
    const ExportOptions exportOptions{options.Flag("onlynew"), options.Flag("nonewimg"),
                                      options.Flag("nozip"), options.Flag("site")};
    return exporter.Run(exportOptions) ? 0 : 1;
}

}  // namespace qvl
