#include "platform/autostart.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "common/atomicfile.h"
#include "common/ioerror.h"
#include "common/paths.h"
#include "platform/folders.h"

namespace qvl {
namespace {

// The Exec line of a desktop entry: the program quoted, with the characters
// that are special inside quotes escaped, then the escaping of the key file
// itself applied to the whole value.
std::string ExecLine(const std::string& program) {
    std::string quoted = "\"";
    for (char c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c == '%' ? std::string("%%") : std::string(1, c);
    }
    quoted += "\" /T";
    std::string value;
    for (char c : quoted) {
        switch (c) {
            case '\\':
                value += "\\\\";
                break;
            case '\n':
                value += "\\n";
                break;
            case '\r':
                value += "\\r";
                break;
            case '\t':
                value += "\\t";
                break;
            default:
                value += c;
        }
    }
    return value;
}

}  // namespace

std::string AutostartEntryPath() {
    return ConfigHome() + "autostart/qvl98.desktop";
}

bool AutostartEnabled() {
    std::error_code error;
    return std::filesystem::is_regular_file(AutostartEntryPath(), error);
}

void SetAutostart(Registry& registry, const std::string& programDir, bool on) {
    registry.OpenKey(kRunKey, true);
    if (on) {
        registry.WriteString(kAutostartValue, WithTrailingSlash(programDir) + "QVL98.EXE /T");
    } else {
        registry.DeleteValue(kAutostartValue);
    }
    registry.CloseKey();

    const std::string entry = AutostartEntryPath();
    if (on) {
        MakeFolders(ConfigHome() + "autostart/", 0700);
        WriteFileAtomically(entry,
                            "[Desktop Entry]\n"
                            "Type=Application\n"
                            "Name=Quorvel 98\n"
                            "Exec=" +
                                ExecLine(JoinPath(programDir, "qvl98")) +
                                "\n"
                                "X-GNOME-Autostart-enabled=true\n",
                            0644);
    } else if (::unlink(entry.c_str()) != 0 && errno != ENOENT) {
        throw IoError("Cannot remove " + entry + ": " + std::strerror(errno));
    }
}

}  // namespace qvl
