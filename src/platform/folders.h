// Where the programs keep things on this system. Every folder comes back with
// a trailing "/".
#pragma once

#include <string>

namespace qvl {

// $XDG_CONFIG_HOME, else ~/.config/.
std::string ConfigHome();
// $XDG_DATA_HOME, else ~/.local/share/.
std::string DataHome();
// The per-user folder of the registry files: ConfigHome() + "quorvel98/".
std::string RegistryDir();

// The folder of the running program.
std::string ProgramDir();
// "modules/" under the program directory.
std::string ModuleDir(const std::string& programDir);

// The per-user program folder that stands in for the Windows folder: the
// setup program copies itself there as the uninstaller.
std::string WindowsDir();

// The private temporary folder of this user: $XDG_RUNTIME_DIR/quorvel98/ when
// that is set, else /tmp/quorvel98-<uid>/. It is made with mode 0700; one that
// already exists must be a real folder owned by this user, or IoError says why
// it is refused (someone else could read or plant files in it).
std::string WinTempDir();
// Where that folder is, without making or checking it: what the settings show.
std::string WinTempDirName();

// The user's desktop: XDG_DESKTOP_DIR of ConfigHome() + "user-dirs.dirs" when
// it names one, else ~/Desktop/.
std::string DesktopDir();
// Where the desktop menus look for the user's entries and submenus:
// DataHome() + "applications/", DataHome() + "desktop-directories/" and
// ConfigHome() + "menus/applications-merged/".
std::string ApplicationsDir();
std::string DesktopDirectoriesDir();
std::string MergedMenusDir();
// Where programs are installed: /opt/ for root, else ~/.local/opt/.
std::string ProgramFilesDir();

// Makes the folder and any missing parents with the given mode, relative to
// the current folder unless it is absolute; IoError when a level cannot be
// made or exists as something other than a folder.
void MakeFolders(const std::string& folder, unsigned mode);

// Whether this user may make and replace files in the folder.
bool FolderWritable(const std::string& folder);

}  // namespace qvl
