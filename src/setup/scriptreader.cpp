/*
 * Reads a setup script or uninstall log and acts on each key as soon as its line is read. Read
 * loads the whole file, stores its folder in the state and pulls lines from ScriptLines. Section
 * headers choose which lines count, macros are replaced, and each key goes first to group
 * handling, then to the Uninstaller, then to Act, which fills SetupState. ReadGroup takes the
 * lines of a group block from the same ScriptLines cursor up to "End", so those lines never reach
 * the key loop.
 */
#include "setup/scriptreader.h"

#include <filesystem>
#include <optional>

#include "common/casefold.h"
#include "common/filebytes.h"
#include "common/ioerror.h"
#include "common/paths.h"
#include "common/readonlyfile.h"
#include "platform/folders.h"
#include "platform/registry.h"
#include "setup/groupscanner.h"
#include "setup/scriptlines.h"
#include "setup/setupkeys.h"

namespace qvl {
namespace {

// Values are cut to 10000 characters and each Additems value to 100.
constexpr std::size_t kMaxValue = 10000;
constexpr std::size_t kMaxItem = 100;

// The search resumes after the inserted text, so a replacement that contains the searched text is
// never scanned again.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}

bool IsMessageKey(const std::string& key) {
    for (const char* message : {"WelcomeMsg", "UIAsk", "UIDone", "Title", "Application",
                                "UIApplication", "UIName", "UninstallAsk", "UninstallDone"}) {
        if (key == message) {
            return true;
        }
    }
    return false;
}

// An empty value stays empty instead of becoming "/"; any other folder gets the trailing slash
// SetupState expects.
std::string FolderValue(const std::string& value) {
    const std::string folder = NormaliseSeparators(value);
    return folder.empty() ? folder : WithTrailingSlash(folder);
}

// A reinstallation defaults to the folder of the last one.
std::optional<std::string> InstalledFolder() {
    // Only a non-empty InstDir value under the current user's settings key counts; a missing
    // value, an empty value or an IoError gives nullopt.
    try {
        Registry registry(RegistryRoot::CurrentUser);
        if (registry.OpenKey(kSettingsKey, false)) {
            std::optional<std::string> folder = registry.ReadString("InstDir");
            if (folder && !folder->empty()) {
                return folder;
            }
        }
    } catch (const IoError&) {
        // An unreadable registry is reported by the viewer; the script's folder stands.
    }
    return std::nullopt;
}

// Tries the exact path first, then a case-insensitive match of the name in the same folder. If the
// path has no slash, npos + 1 wraps to 0: the folder is empty and the name is the whole path.
bool RequiredFileExists(const std::string& source, const std::string& name) {
    const std::string path = JoinPath(source, NormaliseSeparators(name));
    std::error_code error;
    if (std::filesystem::exists(path, error)) {
        return true;
    }
    const std::size_t slash = path.rfind('/');
    return FindFileNoCase(path.substr(0, slash + 1), path.substr(slash + 1)).has_value();
}

// An IoError from opening or reading is left to the caller, which is Read.
std::string WholeFile(const std::string& path) {
    const ReadOnlyFile file(path);
    const FileBytes bytes(file, 0, static_cast<std::size_t>(file.Size()));
    return std::string(reinterpret_cast<const char*>(bytes.Data()), bytes.Size());
}

}  // namespace

std::string WithLineBreaks(std::string text) {
    // The two characters backslash and n become a single CR.
    ReplaceAll(text, "\\n", "\r");
    return text;
}

std::string WithoutLineBreaks(const std::string& text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            line += "\\n";
            // For a CR LF pair, skips the LF so the pair becomes one "\n". For example, "a\r\nb"
            // gives "a\nb" with a literal backslash.
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 1 : 0;
        } else {
            line += text[i];
        }
    }
    return line;
}

ScriptReader::ScriptReader(SetupState& state, SetupPrompter& prompter)
    : state_(state), prompter_(prompter) {}

std::string ScriptReader::ReplaceMacros(std::string line) const {
    // The program-files folder gets a trailing slash unless it is empty. setupDir is used as it
    // stands.
    const std::string programs = ProgramFilesDir();
    ReplaceAll(line, "%Programme%", programs.empty() ? programs : WithTrailingSlash(programs));
    ReplaceAll(line, "%Self%", state_.setupDir);
    return line;
}

bool ScriptReader::Read(const std::string& path) {
    std::string bytes;
    // If the file cannot be read, the error is shown and the exit status becomes 1.
    try {
        bytes = WholeFile(path);
    } catch (const IoError& error) {
        prompter_.ShowError(error.what());
        status_ = 1;
        return false;
    }
    const std::size_t slash = path.rfind('/');
    // A path with no slash means the current folder, "./".
    state_.scriptDir = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
    Uninstaller uninstaller(state_, prompter_, path);
    ScriptLines lines(bytes);
    std::string section = "Any";
    for (std::string line; lines.Next(line);) {
        // A header is any line longer than two characters that starts with '['. The name is
        // everything between the first and last character, so "[Deutsch]" gives "Deutsch". The
        // last character is not checked.
        if (line.size() > 2 && line[0] == '[') {
            section = line.substr(1, line.size() - 2);
            continue;
        }
        // The section name is compared with case folding of A to Z. Reading starts in "Any", so
        // lines before the first header always count.
        if (!EqualsFoldAZ(section, "Any") &&
            !EqualsFoldAZ(section, SetupLanguageName(state_.language))) {
            continue;
        }
        // Macros are replaced before the line is split, so they work in keys as well as values.
        line = ReplaceMacros(std::move(line));
        const std::size_t equals = line.find('=');
        // A line with no '=' or with an empty key is passed over.
        if (equals == std::string::npos || equals == 0) {
            continue;
        }
        const std::string key = line.substr(0, equals);
        std::string value = line.substr(equals + 1, kMaxValue);
        if (IsMessageKey(key)) {
            value = WithLineBreaks(std::move(value));
        }
        // Group blocks are handled before the Uninstaller sees the key. The Uninstaller's true
        // means it took the key. Once it has ended, reading stops with its status and its skipped
        // lines.
        if (key == "Group") {
            ReadGroup(lines, value);
        } else if (uninstaller.Act(key, value)) {
            removalKeysRead_ = true;
            if (uninstaller.Ended()) {
                status_ = uninstaller.Status();
                skipped_ = uninstaller.Skipped();
                return false;
            }
        } else if (!Act(key, std::move(value))) {
            return false;
        }
    }
    // Skipped lines are collected on a normal end too.
    skipped_ = uninstaller.Skipped();
    return true;
}

bool ScriptReader::Act(const std::string& key, std::string value) {
    if (key == "WelcomeMsg") {
        prompter_.ShowInformation(value);
    } else if (key == "Title") {
        state_.title = std::move(value);
    } else if (key == "Application") {
        state_.application = std::move(value);
    } else if (key == "Source") {
        state_.source = FolderValue(value);
    } else if (key == "Dest") {
        // The folder of an earlier installation wins over the script's Dest value.
        state_.dest = InstalledFolder().value_or(FolderValue(value));
    } else if (key == "ReqFile") {
        // The file is looked for in the Source folder as it stands at this line, so Source must
        // come before ReqFile in the script.
        if (!RequiredFileExists(state_.source, value)) {
            prompter_.ShowError(kMissingRequiredFile + value);
            status_ = 1;
            return false;
        }
    } else if (key == "Delete") {
        state_.deletes.push_back(NormaliseSeparators(value));
    } else if (key == "PGroup") {
        state_.programGroup = std::move(value);
    } else if (key == "Link") {
        state_.linkName = std::move(value);
    } else if (key == "UIApplication") {
        state_.uiApplication = std::move(value);
    } else if (key == "UIAsk") {
        state_.uiAsk = std::move(value);
    } else if (key == "UIName") {
        state_.uiName = std::move(value);
    } else if (key == "UIDone") {
        state_.uiDone = std::move(value);
    }
    // Keys not listed here are ignored and reading goes on.
    return true;
}

// Reads up to a line that is exactly "End", or to the end of the text. Only lines that start with
// "Additems=" (case-sensitive) are used. Lines inside the block get no section check and no macro
// replacement. The group is added even if it has no items.
void ScriptReader::ReadGroup(ScriptLines& lines, const std::string& name) {
    ComponentGroup group;
    group.name = name;
    const std::string prefix = "Additems=";
    for (std::string line; lines.Next(line) && line != "End";) {
        if (line.compare(0, prefix.size(), prefix) == 0) {
            AddItems(group, state_.source, line.substr(prefix.size(), kMaxItem));
        }
    }
    state_.groups.push_back(std::move(group));
}

}  // namespace qvl
