/*
 * Converts RAR 4 names between UTF-8 and the compressed UTF-16 form that follows the OEM name.
 * Decoding reads the shared high byte, then takes two-bit codes from flag bytes via EncodedBytes
 * and hands each to Character or CopyRun, which append UTF-16 units; Utf8FromUtf16 turns the
 * result into UTF-8. Encoding runs the other way. Utf16FromUtf8 checks the input, CommonHighByte
 * picks the shared high byte, and EncodedWriter emits the codes. ASCII runs use code 3 because
 * they match the OEM form byte for byte.
 */
#include "rar/rarunicodename.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/codepage.h"

namespace qvl {
namespace {

// Reads the bytes of the compressed form; a read past its end yields nothing.
class EncodedBytes {
  public:
    explicit EncodedBytes(std::string_view bytes) : bytes_(bytes) {}

    bool AtEnd() const { return at_ >= bytes_.size(); }
    // Returns nothing at the end instead of reading past it, so every caller can stop cleanly on a
    // form that is cut short.
    std::optional<std::uint8_t> Next() {
        if (AtEnd()) {
            return std::nullopt;
        }
        return static_cast<std::uint8_t>(bytes_[at_++]);
    }

  private:
    std::string_view bytes_;
    std::size_t at_ = 0;
};

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit < 0xDC00;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit < 0xE000;
}

std::string Utf8FromUtf16(std::u16string_view units) {
    std::string out;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        // A high surrogate followed by a low one is joined and the low unit skipped: D83D DE00
        // gives 0x10000 + (0x3D << 10) + 0x200 = U+1F600.
        if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
            AppendUtf8(out, 0x10000 + ((char32_t{unit} - 0xD800) << 10) + (units[i + 1] - 0xDC00));
            ++i;
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, 0xFFFD);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

// Appends the run of code 3; false when the form ends inside it.
bool CopyRun(EncodedBytes& in, std::string_view oemName, char16_t high, std::u16string& units) {
    const auto length = in.Next();
    if (!length) {
        return false;
    }
    std::optional<std::uint8_t> correction;
    if (*length & 0x80) {
        correction = in.Next();
        if (!correction) {
            return false;
        }
    }
    // Copies (length & 0x7F) + 2 bytes, so length byte 1 copies 3. It stops at the end of the OEM
    // name, since positions past it have nothing to copy. Each unit takes the OEM byte at the
    // index of the unit being made.
    for (int count = (*length & 0x7F) + 2; count > 0 && units.size() < oemName.size(); --count) {
        const auto oem = static_cast<std::uint8_t>(oemName[units.size()]);
        // With a correction the sum wraps within one byte, e.g. 0xF0 + 0x20 gives 0x10, which then
        // goes under the shared high byte.
        units += correction ? static_cast<char16_t>(high | ((oem + *correction) & 0xFF))
                            : static_cast<char16_t>(oem);
    }
    return true;
}

// Appends one character (codes 0 to 2); false when the form ends inside it.
bool Character(EncodedBytes& in, unsigned code, char16_t high, std::u16string& units) {
    const auto first = in.Next();
    if (!first) {
        return false;
    }
    if (code == 0) {
        units += static_cast<char16_t>(*first);
    } else if (code == 1) {
        units += static_cast<char16_t>(high | *first);
    } else {
        const auto second = in.Next();
        if (!second) {
            return false;
        }
        // Code 2 stores the low byte first: bytes 0x3A 0x04 give U+043A.
        units += static_cast<char16_t>(*first | (*second << 8));
    }
    return true;
}

// UTF-16 of a UTF-8 name; nothing when the bytes are not UTF-8.
std::optional<std::u16string> Utf16FromUtf8(std::string_view utf8) {
    std::u16string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<std::uint8_t>(utf8[i]);
        // Lead bytes 0x80 to 0xC1 are continuation bytes or would start overlong two-byte forms,
        // so they get -1 and are refused.
        const int extra = lead < 0x80    ? 0
                          : lead >= 0xF0 ? 3
                          : lead >= 0xE0 ? 2
                          : lead >= 0xC2 ? 1
                                         : -1;
        // Also refuses a sequence whose continuation bytes would run past the end: the index i +
        // extra must still lie inside the input.
        if (extra < 0 || lead >= 0xF5 || i + static_cast<std::size_t>(extra) >= utf8.size()) {
            return std::nullopt;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
        // 0x07 for four.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<std::uint8_t>(utf8[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) {
                return std::nullopt;
            }
            c = (c << 6) | (next & 0x3F);
        }
        constexpr char32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
        // Rejects overlong forms (E0 80 80 decodes to 0, below the 0x800 that three bytes need),
        // values past U+10FFFF and encoded surrogates.
        if (c < kLeast[extra] || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            return std::nullopt;
        }
        if (c >= 0x10000) {
            // Characters above U+FFFF become a surrogate pair, the inverse of the join in
            // Utf8FromUtf16.
            units += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
            units += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            units += static_cast<char16_t>(c);
        }
        i += static_cast<std::size_t>(extra) + 1;
    }
    return units;
}

// The high byte most characters outside the first 256 share.
std::uint8_t CommonHighByte(std::u16string_view units) {
    // Counting from high byte 1 means 0 is never picked, since code 0 already stores such
    // characters in one byte. Ties keep the lower byte. If no character lies above U+00FF, the
    // result is 0.
    int counts[256] = {};
    for (const char16_t unit : units) {
        ++counts[unit >> 8];
    }
    int best = 1;
    for (int high = 2; high < 256; ++high) {
        best = counts[high] > counts[best] ? high : best;
    }
    return static_cast<std::uint8_t>(counts[best] > 0 ? best : 0);
}

// Writes the two-bit codes with a flag byte before each group of four.
class EncodedWriter {
  public:
    explicit EncodedWriter(std::string& out) : out_(out) {}

    void Code(unsigned code, const std::string& operands) {
        // used_ starts at 4, so the first code opens a flag byte; otherwise it would be or-ed into
        // out_[0], a byte of the OEM form.
        if (used_ == 4) {
            flagAt_ = out_.size();
            out_ += '\0';
            used_ = 0;
        }
        // Codes fill the flag byte from the top, the first at bits 7-6 and the fourth at bits 1-0,
        // matching the decoder's shift.
        out_[flagAt_] = static_cast<char>(out_[flagAt_] | (code << (6 - 2 * used_)));
        ++used_;
        out_ += operands;
    }

  private:
    std::string& out_;
    std::size_t flagAt_ = 0;
    int used_ = 4;
};

// How many characters from at on are ASCII, and so equal to the OEM form.
std::size_t AsciiRun(std::u16string_view units, std::size_t at) {
    std::size_t length = 0;
    while (at + length < units.size() && units[at + length] < 0x80) {
        ++length;
    }
    return length;
}

}  // namespace

std::string DecodeRarUnicodeName(std::string_view oemName, std::string_view encoded) {
    EncodedBytes in(encoded);
    // An empty form leaves the OEM name as it stands.
    const auto highByte = in.Next();
    if (!highByte) {
        return std::string(oemName);
    }
    const auto high = static_cast<char16_t>(*highByte << 8);
    std::u16string units;
    std::uint8_t flags = 0;
    int flagBits = 0;
    bool more = true;
    while (more && !in.AtEnd()) {
        if (flagBits == 0) {
            // The loop condition has just checked that a byte remains, so Next gives a value here.
            flags = *in.Next();
            flagBits = 8;
        }
        flagBits -= 2;
        const unsigned code = (flags >> flagBits) & 3;
        // A form that ends inside a character stops the loop, and the units decoded so far are
        // kept.
        more = code == 3 ? CopyRun(in, oemName, high, units) : Character(in, code, high, units);
    }
    // A zero character ends the name, as it would in a C string; a form that
    // gives no name at all leaves the OEM one.
    units.resize(std::min(units.size(), units.find(u'\0')));
    return units.empty() ? std::string(oemName) : Utf8FromUtf16(units);
}

std::optional<std::string> EncodeRarUnicodeName(std::string_view utf8Name) {
    const auto units = Utf16FromUtf8(utf8Name);
    // A pure ASCII name needs no Unicode form, because the OEM form already spells it.
    if (!units || AsciiRun(*units, 0) == units->size()) {
        return std::nullopt;
    }
    std::string field;
    for (const char16_t unit : *units) {
        // Each non-ASCII unit, including each half of a surrogate pair, becomes one '_'. This
        // gives the OEM form one byte per UTF-16 unit, so code 3 runs line up with it.
        field += unit < 0x80 ? static_cast<char>(unit) : '_';
    }
    field += '\0';
    const std::uint8_t high = CommonHighByte(*units);
    field += static_cast<char>(high);
    EncodedWriter writer(field);
    for (std::size_t at = 0; at < units->size();) {
        // Runs are capped at 0x7F + 2 = 129 so that run - 2 fits the length byte without setting
        // 0x80, which would demand a correction byte.
        const std::size_t run = std::min<std::size_t>(AsciiRun(*units, at), 0x7F + 2);
        const char16_t unit = (*units)[at];
        // Runs shorter than 3 are written as single code 0 characters. Example: "abcé" gives field
        // "abc_", a zero byte, high byte 0, then flag byte 0xC0, run byte 0x01, and 0xE9 under
        // code 0.
        if (run >= 3) {
            writer.Code(3, std::string(1, static_cast<char>(run - 2)));
            at += run;
            continue;
        }
        if (unit >> 8 == 0) {
            writer.Code(0, std::string(1, static_cast<char>(unit)));
        } else if (unit >> 8 == high) {
            writer.Code(1, std::string(1, static_cast<char>(unit & 0xFF)));
        } else {
            writer.Code(2,
                        std::string{static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
        }
        ++at;
    }
    return field;
}

}  // namespace qvl
