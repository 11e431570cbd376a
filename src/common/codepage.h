// Conversions between the code pages of the database.
//
// Module text is stored in code page 850 ("DOS"); the program keeps text as
// Windows-1252 bytes ("ANSI") and turns it into UTF-8 only where it meets the
// outside world (display, file names, tool output).
#pragma once

#include <string>
#include <string_view>

namespace qvl {

unsigned char DosToAnsi(unsigned char c);
unsigned char AnsiToDos(unsigned char c);

std::string DosToAnsi(std::string_view dos);
std::string AnsiToDos(std::string_view ansi);
// Converts into `out`, which holds dos.size() bytes.
void DosToAnsi(std::string_view dos, char* out);

std::string Utf8FromAnsi(std::string_view ansi);
// Characters that Windows-1252 lacks, and malformed UTF-8, become '?'.
std::string AnsiFromUtf8(std::string_view utf8);
// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t u);

}  // namespace qvl
