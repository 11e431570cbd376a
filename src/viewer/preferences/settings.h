// Every value the viewer keeps under its settings key, with the value it takes
// when the key lacks it. Texts that come from the database (system names, the
// start system, quick-search history) are Windows-1252; paths are native.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/database/systemcatalogue.h"

namespace qvl {

// Colours are 0x00BBGGRR, or 0x80000000 + n for the system colour n.
inline constexpr std::uint32_t kWindowTextColour = 0x80000008;
inline constexpr std::uint32_t kPaleYellow = 0x00BEFFFF;
// Ctrl+Alt+D: the low byte is the key, 0x4000 Ctrl, 0x8000 Alt, 0x2000 Shift.
inline constexpr std::int32_t kDefaultHotkey = 49220;
inline constexpr std::int32_t kDefaultSplitter = 257;
// The maker's servers, as the viewer knows them unless the settings key says
// otherwise.
struct MakerAddresses {
    std::string cgiServer = "http://cgi.quorvel.example";
    std::string webSite = "http://www.quorvel.example/";
    std::string contactMail = "mailto:info@quorvel.example";
    std::string patchesSite = "http://patches.quorvel.example/list.html";
    // The update catalogue lies below it; "https://" fetches it over TLS.
    std::string updateServer = "http://update.quorvel.example";

    bool operator==(const MakerAddresses&) const = default;
};

// The password offered for every encrypted archive entry unless the settings
// key holds another under "ArchivePassword". Never shown or logged.
inline constexpr const char* kDefaultArchivePassword = "KvmT7pQe2WxsLo4B";

struct FontSetting {
    std::string face;
    std::int32_t size = 9;  // points
    std::uint32_t colour = kWindowTextColour;

    bool operator==(const FontSetting&) const = default;
};

// One system's check marks as stored: shown as a tab, checked for updates.
struct SystemChecks {
    std::string name;
    bool show = true;
    bool upd = true;

    bool operator==(const SystemChecks&) const = default;
};

struct WindowGeometry {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool maximized = false;

    bool operator==(const WindowGeometry&) const = default;
};

struct Settings {
    // The preferences' lists of systems to update and to show, as the
    // catalogue fills them; each row's check mark is saved.
    std::vector<SystemChoice> updsys;
    std::vector<SystemChoice> showsys;
    std::string proxyadr;
    std::string proxyport;
    bool useproxy = false;
    bool resume = true;
    std::string altmoddir;
    std::string startsys = "PC";
    bool toolbar = true;
    bool savepos = true;
    bool systray = true;
    bool showabout = true;
    bool autotab = true;
    bool autocheck = false;
    bool textfocus = false;
    bool toolbarimg = true;
    bool sbrowser = true;
    bool largeprintout = false;
    bool discredz = false;
    bool hotkey = true;
    bool showhints = true;
    std::int32_t hk = kDefaultHotkey;
    std::string browser;
    std::int32_t cheatlng = 0;  // 0 English, 1 German, 2 both
    std::uint32_t textColour = kPaleYellow;
    FontSetting fixedFont{"Fixedsys", 9, kWindowTextColour};
    FontSetting propFont{"Times New Roman", 12, kWindowTextColour};
    std::string defdestdir;
    std::string tempdir;
    std::string downldir;
    bool usewintmp = true;
    // The main window's roller.
    bool onTop = false;
    bool rolled = false;
    std::int32_t orgHeight = 0;
    // Kept only while `savepos` is on.
    WindowGeometry window;
    // The news and support viewer's placement, always kept; a width of 0
    // until it was first closed.
    WindowGeometry topicWindow;
    std::int32_t splitter = kDefaultSplitter;
    std::vector<std::string> history;
    // On exactly when the autostart entry exists.
    bool loadstart = false;
    // Read only: the store never writes it, so it stays out of the settings
    // file unless the user puts it there.
    std::string archivePassword = kDefaultArchivePassword;
    // Read only, like the password.
    MakerAddresses addresses;

    bool operator==(const Settings&) const = default;
};

}  // namespace qvl
