/*
 * Reads language modules, which are text files of key=value lines, for their header and numbered
 * texts. It finds the valid modules in the program directory, chooses one to load, and fills "%s"
 * placeholders. ForEachKeyLine is the single line reader behind both the header check and the text
 * load. LoadLanguage overwrites only the numbers a module gives, so texts from an earlier load
 * remain for numbers it lacks.
 */
#include "viewer/database/language.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>

#include "common/casefold.h"
#include "common/fatalerror.h"
#include "common/ioerror.h"
#include "common/number.h"
#include "common/paths.h"
#include "platform/registry.h"
#include "platform/systemlanguage.h"

namespace qvl {
namespace {

constexpr std::size_t kMaxTextLength = 1000;

// A line that counts: it holds "=" (the key may be empty).
struct KeyLine {
    std::string_view key;
    std::string_view value;
};

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
        return std::nullopt;
    }
    // The key is everything before the first "=" and the value is at most 1000 characters after
    // it. For example, "A=B=C" gives key "A" and value "B=C".
    return KeyLine{line.substr(0, equals), line.substr(equals + 1, kMaxTextLength)};
}

// Calls `take` for every line of the file that holds "=". False when the file
// cannot be opened.
template <typename Take>
bool ForEachKeyLine(const std::string& path, Take take) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::string line;
    while (std::getline(in, line)) {
        // Dropping the carriage return lets files with CRLF line ends give the same values as LF
        // files.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (const std::optional<KeyLine> keyLine = SplitKeyLine(line)) {
            take(*keyLine);
        }
    }
    // Reaching the end of the file sets eof and fail but not bad, so only a real read error
    // throws.
    if (in.bad()) {
        throw IoError("Cannot read the language module " + path);
    }
    return true;
}

// Replaces every `from` by `to`, searching again from the start after each
// replacement, so that runs of backslashes shrink all the way to one.
void ReplaceFromStart(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from)) {
        // Restarting from the start makes three backslashes shrink to two and then to one.
        text.replace(at, from.size(), to);
    }
}

std::string UnescapeText(std::string_view value) {
    std::string text(value);
    // The "\n" pass runs first, so a file text of backslash, backslash, n becomes a backslash
    // followed by a carriage return.
    ReplaceFromStart(text, "\\n", "\r");
    ReplaceFromStart(text, "\\\\", "\\");
    return text;
}

bool IsLanguageModuleName(const std::string& name) {
    const std::string folded = FoldAZ(name);
    // Requiring eight characters keeps "LANG" and ".QVM" from overlapping. The folding makes
    // "lang_eng.qvm" match.
    return folded.size() >= 8 && folded.starts_with("LANG") && folded.ends_with(".QVM");
}

}  // namespace

std::string ReadLanguageHeader(const std::string& path) {
    std::string version;
    std::string language;
    try {
        // When the file cannot be opened, both values stay empty and the result is empty. When a
        // key repeats, its last line wins.
        ForEachKeyLine(path, [&](const KeyLine& line) {
            const std::string key = FoldAZ(line.key);
            if (key == "VERSION") {
                version = line.value;
            } else if (key == "LANGUAGE") {
                language = line.value;
            }
        });
    } catch (const IoError&) {
        return {};
    }
    // The version must match exactly, so "1.42 " with a trailing blank is rejected.
    return version == "1.42" ? language : std::string();
}

LanguageChoice LanguageChoiceFromSystem() {
    Registry registry;
    registry.OpenKey(kSettingsKey, true);
    // A missing "Language-Module" value gives an empty stored module.
    LanguageChoice choice{registry.ReadString("Language-Module").value_or(""), IsGermanSystem()};
    registry.CloseKey();
    return choice;
}

Language::Language(std::string programDir)
    : programDir_(WithTrailingSlash(std::move(programDir))) {}

void Language::FindLanguageModules(const LanguageChoice& choice) {
    std::vector<std::string> names;
    std::error_code error;
    // The error_code overloads make an unreadable directory end the loop instead of throwing. An
    // empty table then leads to the FatalError below.
    for (std::filesystem::directory_iterator it(programDir_, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (IsLanguageModuleName(name) && it->is_regular_file(error)) {
            names.push_back(name);
        }
    }
    // Directory order differs between file systems; the table should not.
    std::sort(names.begin(), names.end());
    table_.clear();
    for (const std::string& name : names) {
        std::string language = ReadLanguageHeader(programDir_ + name);
        // Invalid modules are skipped before the limit counts. The table therefore holds up to the
        // first 20 valid names in sorted order.
        if (!language.empty() && table_.size() < kMaxLanguageModules) {
            table_.push_back({std::move(language), FoldAZ(name)});
        }
    }
    if (table_.empty()) {
        throw FatalError("No Language files found! Program halted!");
    }

    // A stored or default name is accepted only if a file of that name, in any case, exists and
    // passes the header check.
    auto valid = [this](const std::string& name) {
        const std::optional<std::string> found = FindFileNoCase(programDir_, name);
        return found && !ReadLanguageHeader(programDir_ + *found).empty();
    };
    const std::string fallback = choice.germanSystem ? kGermanModule : kEnglishModule;
    if (!choice.storedModule.empty() && valid(choice.storedModule)) {
        LoadLanguage(choice.storedModule);
    } else if (valid(fallback)) {
        LoadLanguage(fallback);
    } else {
        // The table's upper-case file name still loads, because LoadLanguage looks it up without
        // regard to case.
        LoadLanguage(table_.front().fileName);
    }
}

void Language::LoadLanguage(const std::string& fileName) {
    const std::optional<std::string> found = FindFileNoCase(programDir_, fileName);
    // When no file matches, the name is used as given. Opening it then fails and throws below.
    const std::string path = programDir_ + found.value_or(fileName);
    std::string name;
    const bool opened = ForEachKeyLine(path, [&](const KeyLine& line) {
        if (FoldAZ(line.key) == "LANGUAGE") {
            name = line.value;
        }
        const std::int32_t number = ReadNumber(line.key);
        // Keys that do not read as a number from 1000 to 1499 leave the texts alone. Key 1019 goes
        // to slot 19.
        if (number >= kFirstLanguageString && number <= kLastLanguageString) {
            texts_[static_cast<std::size_t>(number - kFirstLanguageString)] =
                UnescapeText(line.value);
        }
    });
    if (!opened) {
        throw IoError("Cannot open the language module " + path);
    }
    currentName_ = name;
    // The file name is stored as passed in, not as found on disk.
    currentFile_ = fileName;
}

std::string Language::LangText(int number) const {
    if (number < kFirstLanguageString) {
        return "ResErr: " + std::to_string(number) + "!";
    }
    if (number > kLastLanguageString) {
        return "ResOOR: " + std::to_string(number) + "!";
    }
    return texts_[static_cast<std::size_t>(number - kFirstLanguageString)];
}

std::string Language::LangFormat(int number, std::string_view arguments) const {
    const std::string text = LangText(number);
    std::string out;
    std::size_t from = 0;
    // With the text "%s of %s", the arguments "3|10" give "3 of 10". The arguments "3" give "3 of
    // 3", because without a "|" the argument is not consumed. Searching resumes after each "%s" in
    // the text, so inserted arguments are never scanned.
    for (std::size_t at = text.find("%s"); at != std::string::npos; at = text.find("%s", from)) {
        out.append(text, from, at - from);
        const std::size_t bar = arguments.find('|');
        out += arguments.substr(0, bar);
        if (bar != std::string_view::npos) {
            arguments.remove_prefix(bar + 1);
        }
        from = at + 2;
    }
    // Appends whatever follows the last "%s", or the whole text when there is none.
    out.append(text, from);
    return out;
}

}  // namespace qvl
