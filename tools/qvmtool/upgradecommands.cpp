// qvmtool catalogue and update: the update dialog's catalogue and download run
// for scripts and timers, with the settings of the user running them and no
// questions. Logins and passwords of the servers never reach the terminal.
#include <filesystem>
#include <iostream>

#include "commands.h"
#include "common/codepage.h"
#include "common/paths.h"
#include "net/filetransfer.h"
#include "options.h"
#include "platform/folders.h"
#include "viewer/updates/cataloguecheck.h"
#include "viewer/updates/downloadrun.h"
#include "viewer/updates/updateserver.h"
#include "viewer/updates/upgradetexts.h"

namespace qvl {
namespace {

// Stands in for any non-empty login or password.
constexpr const char* kHidden = "*****";

// Catalogue texts are ANSI, so they are converted before reaching the terminal.
std::string Shown(const std::string& ansi) {
    return Utf8FromAnsi(ansi);
}

std::string Secret(const std::string& text) {
    // Empty stays empty, so the output shows whether a login exists without its value.
    return text.empty() ? text : kHidden;
}

// The user's settings as the viewer saved them.
struct StoredSettings {
    bool resume = true;
    std::string proxy;
    std::string downldir;
};

StoredSettings ReadStoredSettings(Registry& registry) {
    registry.OpenKey(kSettingsKey, false);
    StoredSettings stored;
    // With no stored value, resuming stays on.
    stored.resume = registry.ReadInteger("Resume").value_or(1) != 0;
    // The proxy is used only when UseProxy is exactly "true". ProxyAdr "proxy" and ProxyPort
    // "8080" give "proxy:8080", and a missing port leaves "proxy:".
    if (registry.ReadString("UseProxy") == "true") {
        stored.proxy = registry.ReadString("ProxyAdr").value_or("") + ":" +
                       registry.ReadString("ProxyPort").value_or("");
    }
    stored.downldir = registry.ReadString("DownloadDir").value_or("");
    return stored;
}

// Fetches and reads the catalogue, printing its boxes; nothing when it could
// not be had whole.
std::optional<Catalogue> FetchCatalogue(const std::string& programDir, const std::string& url,
                                        Registry& registry, const StoredSettings& stored) {
    const std::string folder = WinTempDir() + "QVL_RAR.TMP/";
    std::filesystem::create_directories(folder);
    const std::string localFile = folder + kCatalogueName;
    // Removing any earlier copy means a fetch that writes nothing cannot leave an old catalogue to
    // be read.
    std::filesystem::remove(localFile);
    const net::TransferRequest request = CatalogueRequest(url, localFile, stored.proxy);
    const net::TransferResult fetched =
        net::MakeFileTransfer()->Fetch(request, [](const net::TransferProgress&) {});
    // Only an HTTP error ends the fetch here; other problems surface through the read below.
    if (!fetched.httpError.empty()) {
        std::cerr << "qvmtool: " << fetched.httpError << '\n';
        return std::nullopt;
    }
    const CatalogueReader reader({programDir, StoredSystemUpdates(registry)});
    Catalogue catalogue = reader.Read(ReadCatalogueFile(localFile));
    for (const CatalogueBox& box : catalogue.boxes) {
        // These words follow the order of the box kinds, which index them directly.
        constexpr const char* kWords[] = {"notice", "message", "refused"};
        // Boxes are printed before the completeness check, so they appear even when nothing is
        // returned.
        std::cout << kWords[static_cast<int>(box.kind)] << ' ' << Shown(box.text) << '\n';
    }
    if (!catalogue.conversionError.empty() || !catalogue.complete) {
        // An incomplete catalogue is reported in place of any conversion error.
        std::cerr << "qvmtool: "
                  << (catalogue.complete ? Shown(catalogue.conversionError)
                                         : "the update catalogue is incomplete")
                  << '\n';
        return std::nullopt;
    }
    // The catalogue is still returned after "quit": RunCatalogue prints it, and RunUpdate stops on
    // the flag.
    if (catalogue.quit) {
        std::cout << "quit\n";
    }
    return catalogue;
}

void PrintCatalogue(const Catalogue& catalogue) {
    for (const CatalogueServer& s : catalogue.servers) {
        // Tab-separated fields, with the login and password hidden.
        std::cout << "server " << Shown(s.name) << '\t' << Shown(s.location) << '\t' << s.type
                  << '\t' << Shown(s.limit) << '\t' << s.resume << '\t' << s.host << '\t' << s.dir
                  << '\t' << s.port << '\t' << Secret(s.login) << '\t' << Secret(s.pass) << '\n';
    }
    for (const CatalogueComponent& c : catalogue.components) {
        std::cout << "component " << Shown(c.name) << '\t' << Shown(c.system) << '\t' << c.file
                  << '\t' << FormatSizeKB(c.size) << '\t' << c.size << '\n';
    }
}

// The run's rows and status lines, one a line.
class ConsoleDownloadFeedback : public DownloadFeedback {
  public:
    void ShowJob(const std::string& text) override {
        // Empty job texts print no blank line.
        if (!text.empty()) {
            std::cout << Shown(text) << '\n';
        }
    }
    // Progress is dropped so the output stays one line per event.
    void ShowProgress(const net::TransferProgress&) override {}
    void ShowRow(std::size_t, const std::string& caption) override {
        std::cout << Shown(caption) << '\n';
    }
};

// Without a name, the first server is chosen. A name is compared with the UTF-8 form, as the
// catalogue command prints it. Returns null when nothing matches.
const CatalogueServer* ChooseServer(const Catalogue& catalogue,
                                    const std::optional<std::string>& name) {
    for (const CatalogueServer& server : catalogue.servers) {
        if (!name || Shown(server.name) == *name) {
            return &server;
        }
    }
    return nullptr;
}

}  // namespace

int RunCatalogue(const Arguments& args) {
    // Takes PROGDIR plus --server-url, which is checked just below because Options cannot require
    // it.
    const Options options(args, 1, {"server-url"});
    const std::optional<std::string> url = options.Value("server-url");
    if (!url) {
        throw UsageError("PROGDIR --server-url URL");
    }
    Registry registry;
    const StoredSettings stored = ReadStoredSettings(registry);
    const std::optional<Catalogue> catalogue =
        FetchCatalogue(WithTrailingSlash(options.Positional(0)), *url, registry, stored);
    if (!catalogue) {
        return 1;
    }
    PrintCatalogue(*catalogue);
    return 0;
}

int RunUpdate(const Arguments& args) {
    const Options options(args, 1, {"server-url", "server", "to"});
    const std::optional<std::string> url = options.Value("server-url");
    if (!url) {
        throw UsageError("PROGDIR --server-url URL [--server NAME] [--to FOLDER]");
    }
    const std::string programDir = WithTrailingSlash(options.Positional(0));
    Registry registry;
    const StoredSettings stored = ReadStoredSettings(registry);
    // --to overrides the stored download folder. With neither, the run fails before anything is
    // fetched.
    const std::string chosen = options.Value("to").value_or(stored.downldir);
    if (chosen.empty()) {
        std::cerr << "qvmtool: no download folder: give --to FOLDER\n";
        return 1;
    }
    const std::string folder = WithTrailingSlash(chosen);
    const std::optional<Catalogue> catalogue = FetchCatalogue(programDir, *url, registry, stored);
    // A catalogue asking to quit ends the update with status 1, after "quit" has been printed.
    if (!catalogue || catalogue->quit) {
        return 1;
    }
    // An empty component list is success: there is nothing to fetch.
    if (catalogue->components.empty()) {
        std::cout << "nothing new\n";
        return 0;
    }
    const CatalogueServer* server = ChooseServer(*catalogue, options.Value("server"));
    if (server == nullptr) {
        std::cerr << "qvmtool: no such server\n";
        return 1;
    }
    // The folder is created only once there is something to fetch and a server to fetch it from.
    std::filesystem::create_directories(folder);
    UpgradeLists lists;
    lists.Fill(*catalogue);
    const std::unique_ptr<net::FileTransfer> transfer = net::MakeFileTransfer();
    ConsoleDownloadFeedback feedback;
    DownloadRun run(*transfer, feedback);
    // Resuming and the proxy come from the stored settings; the command line has no options for
    // them.
    const DownloadOutcome outcome =
        run.Run(*server, lists.Components(), {folder, stored.resume, stored.proxy});
    // Any end but Downloaded fails the run. FTP errors are prefixed, and a blank error gets a
    // generic text.
    if (outcome.end != DownloadOutcome::End::Downloaded) {
        std::cerr << "qvmtool: "
                  << (outcome.end == DownloadOutcome::End::FtpError ? "FTP-Error: " : "")
                  << (outcome.error.empty() ? "a download failed" : Shown(outcome.error)) << '\n';
        return 1;
    }
    // The installation prints its own result lines.
    return RunInstallUpdates({programDir, folder});
}

}  // namespace qvl
