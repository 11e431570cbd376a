/*
 * Writes freedesktop desktop entries, directory entries and merged menu files as text, each
 * through WriteFileAtomically. Names are escaped by DesktopString for entry values and by
 * EscapeMarkup for the menu XML.
 */
#include "setup/desktopshortcuts.h"

#include "common/atomicfile.h"
#include "common/markup.h"
#include "platform/desktopentry.h"

namespace qvl {
namespace {

std::string FileName(const std::string& path) {
    // When there is no "/", rfind gives npos, and npos + 1 wraps to 0, so the whole string is
    // returned. For example, "menu.directory" stays as it is.
    return path.substr(path.rfind('/') + 1);
}

}  // namespace

void WriteShortcut(const std::string& path, const std::string& name, const std::string& target,
                   ShortcutKind kind, const std::vector<std::string>& arguments) {
    // An Open entry runs xdg-open with the target as its only argument, so `arguments` is ignored
    // for that kind.
    const std::string exec = kind == ShortcutKind::Run ? DesktopExec(target, arguments)
                                                       : DesktopExec("xdg-open", {target});
    // Path= is the target's folder with its trailing "/", for example "/opt/qvl/" for
    // "/opt/qvl/qvl98". It is empty when the target has no "/".
    const std::string folder = target.substr(0, target.rfind('/') + 1);
    // The launcher file is written executable (0755), unlike the directory and menu files.
    WriteFileAtomically(path,
                        "[Desktop Entry]\n"
                        "Type=Application\n"
                        "Name=" +
                            DesktopString(name) + "\nExec=" + exec +
                            "\nPath=" + DesktopString(folder) + "\nTerminal=false\n",
                        0755);
}

void WriteMenuGroup(const std::string& directoryPath, const std::string& menuPath,
                    const std::string& name, const std::vector<std::string>& entryIds) {
    WriteFileAtomically(
        directoryPath, "[Desktop Entry]\nType=Directory\nName=" + DesktopString(name) + "\n", 0644);
    // The submenu is nested inside Applications, and <Directory> refers to the directory entry by
    // its file name only.
    std::string menu =
        "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
        " \"http://www.freedesktop.org/standards/menu-spec/1.0/menu.dtd\">\n"
        "<Menu>\n  <Name>Applications</Name>\n  <Menu>\n    <Name>" +
        EscapeMarkup(name) + "</Name>\n    <Directory>" + EscapeMarkup(FileName(directoryPath)) +
        "</Directory>\n    <Include>\n";
    for (const std::string& id : entryIds) {
        // Entries are listed one by one by desktop-file id, so only these ids appear in the
        // submenu.
        menu += "      <Filename>" + EscapeMarkup(id) + "</Filename>\n";
    }
    menu += "    </Include>\n  </Menu>\n</Menu>\n";
    WriteFileAtomically(menuPath, menu, 0644);
}

}  // namespace qvl
