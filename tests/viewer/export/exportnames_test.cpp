/*
 * Checks the helpers that turn games, entries and text into export names and lines, one case table
 * per helper: URL encoding, base names for text and archive files, the system folder suffix, the
 * index letter, icon and description, and the data file layout. Each table pairs an input with the
 * exact expected output, and the input is streamed as the failure message.
 */
#include "viewer/export/exportnames.h"

#include <gtest/gtest.h>

#include "viewer/export/exportrecord.h"

namespace qvl {
namespace {

// Only control bytes, the blank and $%&:=?@ are percent-encoded; all other punctuation and bytes
// above 127 pass through. The last case shows that '%' itself becomes %25, so an already encoded
// %20 turns into %2520.
TEST(UrlEncode, EncodesControlsBlanksAndReservedCharactersOnly) {
    const struct {
        std::string text;
        std::string encoded;
    } cases[] = {
        {"abc_XYZ-09.zip", "abc_XYZ-09.zip"},
        {" ", "%20"},
        {std::string(1, '\0'), "%00"},
        {"\t\r\n\x1F", "%09%0D%0A%1F"},
        {"$%&:=?@", "%24%25%26%3A%3D%3F%40"},
        {"!\"#'()*+,/;<>[\\]^`{|}~", "!\"#'()*+,/;<>[\\]^`{|}~"},
        {"\x7F\xE4\xFF", "\x7F\xE4\xFF"},  // bytes above 127 stay
        {"a b%20", "a%20b%2520"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
    }
}

// Module and link are lowercased and joined by '_'. Tracing the third case: '.', '*', '?' and both
// slashes vanish, ':' becomes ';', '&' becomes 'n' and the blank becomes '_', giving ab;cdnef_ghi.
// Lower-case umlaut bytes are spelt out with two letters each. Since dots and slashes vanish,
// ../../x gives pc_x.
TEST(TextBaseName, FoldsAndReplacesInItsOrder) {
    const struct {
        std::string module;
        std::string link;
        std::string name;
    } cases[] = {
        {"PC.QVM", "Doom", "pcqvm_doom"},
        {"pc.qvm", "\xF6\xFC\xE4\xDF", "pcqvm_oeueaess"},
        {"pc", "a.b:c*d&e?f g\\h/i", "pc_ab;cdnef_ghi"},
        {"pc", "\xD6\xDC\xC4", "pc_\xD6\xDC\xC4"},  // upper-case umlauts stay
        {"pc", "../../x", "pc_x"},
        {"pc", "10%", "pc_10%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextBaseName(c.module, c.link), c.name) << c.link;
    }
}

// System, link and module are joined by '_', with '_html' added when html is true. Unlike
// TextBaseName, '&' is kept here, while ':' still becomes ';' and '*', '?', '.' and slashes are
// dropped.
TEST(ArchiveBaseName, JoinsSystemLinkAndModuleWithoutUnsafeCharacters) {
    const struct {
        std::string system;
        std::string link;
        std::string module;
        bool html;
        std::string name;
    } cases[] = {
        {"PC", "Doom", "PCFILES.QVM", false, "pc_doom_pcfilesqvm"},
        {"PC", "Doom", "pcfiles.qvm", true, "pc_doom_pcfilesqvm_html"},
        {"Game Boy", "A:B*C?D.E", "m", false, "game_boy_a;bcde_m"},
        {"PC", "R&D \xF6\xDF", "m", false, "pc_r&d_oess_m"},  // "&" stays here
        {"PC", "..\\../x", "m", false, "pc_x_m"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ArchiveBaseName(c.system, c.link, c.module, c.html), c.name) << c.link;
    }
}

// Unlike the base names, the blank and '..' stay, while slashes and the tab are removed. Only
// ASCII is lowercased: in the last case X becomes x while the byte \xC4 is kept.
TEST(SystemSuffix, NamesOneFolderInTheCheatLanguage) {
    const struct {
        std::string system;
        CheatLanguage cheatlng;
        std::string suffix;
    } cases[] = {
        {"PC", CheatLanguage::English, "pc_eng"},
        {"Game Boy", CheatLanguage::German, "game boy_ger"},
        {"A/B\\C", CheatLanguage::English, "abc_eng"},
        {"..", CheatLanguage::English, ".._eng"},
        {"\xC4X\t", CheatLanguage::English, "\xC4x_eng"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemSuffix(c.system, c.cheatlng), c.suffix) << c.system;
    }
}

// Folding happens before the comparison, so 'Alpha' gives 'a' although 'A' lies below the
// backtick. Anything still below it becomes '0': digits, blank, '[', '_', '^' and '!'. The empty
// name also gives '0'. The backtick, '{' and bytes above 127 come back unchanged.
TEST(IndexLetter, IsTheFoldedFirstCharacterOrZeroBelowTheBacktick) {
    const struct {
        std::string game;
        std::string letter;
    } cases[] = {
        {"alpha", "a"},       {"Alpha", "a"}, {"1942", "0"}, {" x", "0"}, {"[x]", "0"},
        {"_x", "0"},          {"^x", "0"},    {"`x", "`"},   {"{x", "{"}, {"\xC4rger", "\xC4"},
        {"\xE4rger", "\xE4"}, {"!x", "0"},    {"", "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IndexLetter(c.game), c.letter) << c.game;
    }
}

// A plain file name is a text, ext.cgi an external link and dl.cgi an archive. A dl.cgi file
// ending in _html.zip is an HTML archive.
TEST(IndexIcon, FollowsTheKindOfLink) {
    const struct {
        std::string link;
        std::string icon;
    } cases[] = {
        {"pc_doom.dat", "txt.gif"},
        {"/cgi-bin/ext.cgi?http://x", "link.gif"},
        {"/cgi-bin/dl.cgi?dir=cheats2&file=a.zip&desc=d", "arc.gif"},
        {"/cgi-bin/dl.cgi?dir=cheats2&file=a_html.zip&desc=d", "html.gif"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IndexIcon(c.link), c.icon) << c.link;
    }
}

// Apostrophes become backticks in game and title alike. ext.cgi links get the 'External Link: '
// prefix and dl.cgi links 'Download '; other links get none.
TEST(IndexDescription, MarksDownloadsAndLinksAndTurnsApostrophesIntoBackticks) {
    EXPECT_EQ(IndexDescription({"Tom's Game", "Cheat's", "x.dat", -1}), "Tom`s Game [Cheat`s]");
    EXPECT_EQ(IndexDescription({"G", "T", "/cgi-bin/ext.cgi?x", -1}), "External Link: G [T]");
    EXPECT_EQ(IndexDescription({"G", "T", "/cgi-bin/dl.cgi?x", -1}), "Download G [T]");
}

// The layout is a header, the line count, 'v' or 'f' from the flag, then each line with <BR> and
// CR LF. In the first case the trailing empty lines go, leaving a, an empty line and b, so the
// count is 3. Two empty lines alone give 0 and no body.
TEST(DataFile, CountsTheLinesLeftAfterTrailingEmptyOnes) {
    EXPECT_EQ(DataFile("G", "T", "a\n\nb\n\n\n", true),
              "G\xA0[T]<BR>\r\n3\r\nv\na<BR>\r\n<BR>\r\nb<BR>\r\n");
    EXPECT_EQ(DataFile("G", "T", "\n\n", false), "G\xA0[T]<BR>\r\n0\r\nf\n");
}

}  // namespace
}  // namespace qvl
