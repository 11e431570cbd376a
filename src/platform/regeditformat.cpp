/*
 * Turns a RegistryKey tree into REGEDIT4 text and back. Formatting writes each key as a bracketed
 * full path followed by its quoted values, then recurses into the subkeys. Parsing splits the text
 * into lines and requires the header first. It then feeds each value line into the key named by
 * the last key line, creating keys as it goes. Quoted and ReadQuoted share the same four escapes,
 * so formatted names and texts read back unchanged.
 */
#include "platform/regeditformat.h"

#include <cstdio>
#include <vector>

#include "common/casefold.h"
#include "common/number.h"

namespace qvl {
namespace {

constexpr std::string_view kHeader = "REGEDIT4";

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            default:
                out += c;
        }
    }
    return out + '"';
}

void FormatKey(const RegistryKey& key, const std::string& path, std::string& out) {
    // Keys without values are written too: an empty key is still a key.
    out += '[' + path + "]\n";
    for (const auto& [name, value] : key.Values()) {
        out += Quoted(name) + '=';
        if (value.type == RegistryValue::Type::Number) {
            char digits[16];
            // Example: 1 becomes "dword:00000001". The 16-byte buffer holds the six-letter prefix,
            // eight digits and the terminator.
            std::snprintf(digits, sizeof digits, "dword:%08x", value.number);
            out += digits;
        } else {
            out += Quoted(value.text);
        }
        out += '\n';
    }
    out += '\n';
    for (const RegistryKey& subkey : key.Subkeys()) {
        // Subkeys follow their parent's values, each written with its full path from the root.
        FormatKey(subkey, path + '\\' + subkey.Name(), out);
    }
}

// Reads a quoted text at the front of `line` and moves past it.
bool ReadQuoted(std::string_view& line, std::string& out) {
    if (line.empty() || line.front() != '"') {
        return false;
    }
    out.clear();
    // Starts past the opening quote and returns at the first unescaped quote, with line moved past
    // it.
    for (std::size_t i = 1; i < line.size(); ++i) {
        char c = line[i];
        if (c == '"') {
            line.remove_prefix(i + 1);
            return true;
        }
        if (c == '\\') {
            // A backslash at the very end of the line leaves the text unterminated.
            if (++i == line.size()) {
                return false;
            }
            switch (line[i]) {
                case '\\':
                    c = '\\';
                    break;
                case '"':
                    c = '"';
                    break;
                case 'n':
                    c = '\n';
                    break;
                case 'r':
                    c = '\r';
                    break;
                default:
                    // Any escape other than the four that Quoted writes is refused.
                    return false;
            }
        }
        out += c;
    }
    // Reaching the end of the line without a closing quote means the text is unterminated.
    return false;
}

bool ReadNumberValue(std::string_view text, std::uint32_t& number) {
    constexpr std::string_view kDword = "dword:";
    // Exactly eight hex digits must follow the prefix, as FormatKey writes them.
    if (text.size() != kDword.size() + 8 || !StartsWithFoldAZ(text, kDword)) {
        return false;
    }
    return ReadHexDigits(text.substr(kDword.size()), number);
}

bool ParseValueLine(std::string_view line, RegistryKey& key) {
    std::string name;
    if (!ReadQuoted(line, name) || line.empty() || line.front() != '=') {
        return false;
    }
    line.remove_prefix(1);
    if (!line.empty() && line.front() == '"') {
        std::string text;
        // Nothing may follow the closing quote of the value text.
        if (!ReadQuoted(line, text) || !line.empty()) {
            return false;
        }
        key.SetValue(name, RegistryValue::String(std::move(text)));
        return true;
    }
    std::uint32_t number = 0;
    if (!ReadNumberValue(line, number)) {
        return false;
    }
    key.SetValue(name, RegistryValue::Number(number));
    return true;
}

std::vector<std::string_view> Lines(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A carriage return before the newline is dropped, so files with CRLF line ends parse the
        // same.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        // A final newline adds no empty last line: "a\n" gives one line, and "a\n\nb" gives three.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

}  // namespace

std::string FormatRegedit(const RegistryKey& root, std::string_view rootName) {
    std::string out = std::string(kHeader) + "\n\n";
    // A root with values needs its own bracketed section. Otherwise the root gets no section, and
    // only its subkeys are written, each under "rootName\name".
    if (!root.Values().empty()) {
        FormatKey(root, std::string(rootName), out);
        return out;
    }
    for (const RegistryKey& subkey : root.Subkeys()) {
        FormatKey(subkey, std::string(rootName) + '\\' + subkey.Name(), out);
    }
    return out;
}

bool ParseRegedit(std::string_view text, std::string_view rootName, RegistryKey& root,
                  std::string& error) {
    const std::vector<std::string_view> lines = Lines(text);
    RegistryKey* key = nullptr;
    bool headerSeen = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        // Line numbers in the messages count from 1.
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        // Blank lines and lines starting with ';' are skipped everywhere, even before the header.
        if (line.empty() || line.front() == ';') {
            continue;
        }
        if (!headerSeen) {
            if (line != kHeader) {
                error = where + "the file does not start with " + std::string(kHeader);
                return false;
            }
            headerSeen = true;
        } else if (line.front() == '[') {
            // The line is not empty here, so back() is valid.
            if (line.back() != ']') {
                error = where + "unclosed key name";
                return false;
            }
            std::vector<std::string> path = SplitKeyPath(line.substr(1, line.size() - 2));
            // The first part must be the root's name. It is removed, and the rest names the key to
            // find or create below root.
            if (path.empty() || !EqualsFoldAZ(path.front(), rootName)) {
                error = where + "key outside " + std::string(rootName);
                return false;
            }
            path.erase(path.begin());
            key = &root.FindOrCreate(path);
        } else if (key == nullptr || !ParseValueLine(line, *key)) {
            error = where + "not a value line: " + std::string(line);
            return false;
        }
    }
    // Text made only of blank or comment lines never reaches the header and is refused.
    if (!headerSeen) {
        error = "the file does not start with " + std::string(kHeader);
        return false;
    }
    return true;
}

}  // namespace qvl
