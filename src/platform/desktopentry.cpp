/*
 * Builds desktop entry values: for Exec, arguments are quoted where needed and special characters
 * escaped, then the whole line gets the key file's backslash escaping.
 */
#include "platform/desktopentry.h"

#include <algorithm>

namespace qvl {
namespace {

bool IsPlain(const std::string& argument) {
    return !argument.empty() && std::all_of(argument.begin(), argument.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '/' || c == '.' || c == '_' || c == '-';
    });
}

std::string Quoted(const std::string& argument) {
    std::string quoted = "\"";
    for (char c : argument) {
        // Inside quotes these four characters get a backslash, and a percent sign is doubled so it
        // is not read as a field code.
        if (c == '"' || c == '`' || c == '$' || c == '\\') {
            quoted += '\\';
        }
        quoted += c == '%' ? std::string("%%") : std::string(1, c);
    }
    return quoted + "\"";
}

}  // namespace

std::string DesktopString(const std::string& text) {
    std::string value;
    for (char c : text) {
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

std::string DesktopExec(const std::string& program, const std::vector<std::string>& arguments) {
    // The program is always quoted; an argument $x becomes "\$x" in the line, then "\\$x" after
    // DesktopString doubles every backslash.
    std::string line = Quoted(program);
    for (const std::string& argument : arguments) {
        line += ' ';
        line += IsPlain(argument) ? argument : Quoted(argument);
    }
    return DesktopString(line);
}

}  // namespace qvl
