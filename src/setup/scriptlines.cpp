/*
 * Turns a script's raw bytes into text lines. The constructor cuts the text at the first Ctrl-Z,
 * keeps it when it passes the UTF-8 check and otherwise converts it with Utf8FromAnsi. Next then
 * hands out one line per call, moving a cursor past each CR, LF or CR LF ending.
 */
#include "setup/scriptlines.h"

#include "common/codepage.h"

namespace qvl {

bool IsValidUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte gives the sequence length: 0xxxxxxx is 1, 110xxxxx is 2, 1110xxxx is 3 and
        // 11110xxx is 4. Any other lead gives 0; that covers a stray 10xxxxxx byte and 0xF8 or
        // above. For example, 0xC3 >> 5 is 6, so 2.
        const std::size_t length = lead < 0x80           ? 1
                                   : (lead >> 5) == 0x6  ? 2
                                   : (lead >> 4) == 0xE  ? 3
                                   : (lead >> 3) == 0x1E ? 4
                                                         : 0;
        // 0xC0 and 0xC1 can only begin overlong two-byte forms, so they fail, as does a sequence
        // cut off by the end of the text.
        if (length == 0 || (length == 2 && lead < 0xC2) || i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            // Each byte after the lead must have the form 10xxxxxx.
            if ((static_cast<unsigned char>(text[i + k]) >> 6) != 0x2) {
                return false;
            }
        }
        i += length;
    }
    return true;
}

ScriptLines::ScriptLines(const std::string& bytes) {
    // Without a Ctrl-Z, find gives npos and substr keeps the whole text.
    const std::size_t end = bytes.find('\x1A');
    text_ = bytes.substr(0, end);
    if (!IsValidUtf8(text_)) {
        text_ = Utf8FromAnsi(text_);
    }
}

bool ScriptLines::Next(std::string& line) {
    if (at_ >= text_.size()) {
        return false;
    }
    std::size_t end = text_.find_first_of("\r\n", at_);
    if (end == std::string::npos) {
        end = text_.size();
    }
    line.assign(text_, at_, end - at_);
    // Steps past the CR or LF. At the end of the text at_ becomes size + 1, which the check at the
    // top still stops. For "a\r\nb" the first call gives "a" with at_ at 3, then "b". For "a\n\nb"
    // the calls give "a", "" and "b".
    at_ = end + 1;
    if (end < text_.size() && text_[end] == '\r' && at_ < text_.size() && text_[at_] == '\n') {
        ++at_;
    }
    return true;
}

}  // namespace qvl
