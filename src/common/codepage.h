// Conversions between the code pages of the database.
//
// Module text is stored in code page 850 ("DOS"); the program keeps text as
// Windows-1252 bytes ("ANSI") and turns it into UTF-8 only where it meets the
// outside world (display, file names, tool output).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qvl {

// The code page 850 to Windows-1252 table, for readers that convert as they copy.
const std::array<unsigned char, 256>& DosToAnsiTable();

// Whether all eight bytes of a word are printable ASCII (0x20 to 0x7E), which
// both code pages share: a byte below 0x20 or from 0x7F up sets its high bit
// in one of the three terms.
constexpr bool IsPrintableAsciiWord(std::uint64_t word) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
    return (((word - kOnes * 0x20) | (word + kOnes) | word) & kHighBits) == 0;
}

unsigned char DosToAnsi(unsigned char c);
unsigned char AnsiToDos(unsigned char c);

std::string DosToAnsi(std::string_view dos);
std::string AnsiToDos(std::string_view ansi);
// Converts into `out`, which holds dos.size() bytes.
void DosToAnsi(std::string_view dos, char* out);

std::string Utf8FromAnsi(std::string_view ansi);
// Characters that Windows-1252 lacks, and malformed UTF-8, become '?'.
std::string AnsiFromUtf8(std::string_view utf8);

}  // namespace qvl
