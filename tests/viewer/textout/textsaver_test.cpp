/*
 * Tests the plain-text, DOS-text and HTML output of the text saver and its helpers: HTML escaping,
 * repeated substitution, proposed file names and the extension rule for the save dialog.
 * Byte-exact output is compared with reference files in the folder named by QVL_TEXTOUT_EXPECTED.
 * SavedBytes lets the other tests search the output in memory without writing a file. Kuehe
 * supplies a document whose three lines hold the characters that the HTML escaping changes.
 */
#include "viewer/textout/textsaver.h"

#include <gtest/gtest.h>

#include "common/ioerror.h"
#include "support/readfile.h"
#include "support/tempdir.h"
#include "viewer/textout/htmltext.h"

namespace qvl {
namespace {

std::string Expected(const std::string& name) {
    return test::ReadFile(std::string(QVL_TEXTOUT_EXPECTED) + "/" + name);
}

TextDocument Kuehe() {
    // The lines contain an apostrophe with angle brackets, an empty line, and double quotes around
    // an ampersand, so each HTML replacement and the bare <BR> line are exercised.
    return {"K\xFChe [CHEATS]", {"Tom's <b>", "", "a \"q\" & x"}, true, "PC", "3/98"};
}

TEST(HtmlText, ReplacesInOrderAndLeavesAmpersands) {
    // An apostrophe becomes &acute;, a space becomes the single byte \xA0, and every line ends in
    // <BR>; in the second case the bare & stays as it is while the quotes become &quot;.
    EXPECT_EQ(HtmlLine("Tom's <b>"), "Tom&acute;s\xA0&lt;b&gt;<BR>");
    EXPECT_EQ(HtmlText("\xE4\xC4\xF6\xD6\xFC\xDC\xDF \"&\""),
              "&auml;&Auml;&ouml;&Ouml;&uuml;&Uuml;&szlig;\xA0&quot;&&quot;");
    EXPECT_EQ(HtmlLine(""), "<BR>");
}

TEST(ReplaceText, FindsOccurrencesThatAReplacementJoins) {
    const struct {
        std::string text, search, replacement, result;
    } cases[] = {
        {"abb", "ab", "a", "a"},     // "ab" -> "a" + "b" makes "ab" again
        {"xaabby", "ab", "", "xy"},  // nested
        {"aaa", "a", "bb", "bbbbbb"}, {"nothing", "z", "y", "nothing"}, {"keep", "", "y", "keep"},
    };
    // A new occurrence that a replacement forms together with its neighbours is replaced as well,
    // for example "xaabby" to "xaby" to "xy". An empty search string leaves the text unchanged.
    for (const auto& c : cases) {
        std::string text = c.text;
        ReplaceText(text, c.search, c.replacement);
        EXPECT_EQ(text, c.result) << c.text;
    }
}

TEST(TextSaver, ProposesTheTitleWithoutCharactersFileNamesCannotHold) {
    // Colons become semicolons, while periods, backslashes and slashes are dropped, so "Vol.
    // 2\\3/4 [A.B]" loses four characters.
    EXPECT_EQ(ProposedFileName("Doom II: Hell [CHEATS]"), "Doom II; Hell [CHEATS]");
    EXPECT_EQ(ProposedFileName("Vol. 2\\3/4 [A.B]"), "Vol 234 [AB]");
}

TEST(TextSaver, KeepsATypedExtensionAndAddsOneOnlyWhenTheNameHasNone) {
    const struct {
        std::string chosen;
        std::string typed;
        SaveKind kind;
        std::string result;
    } cases[] = {
        {"/x/report.doc", "", SaveKind::Html, "/x/report.doc"},
        {"/x/report.doc", "report.doc", SaveKind::Text, "/x/report.doc"},
        {"/x/notes", "", SaveKind::Text, "/x/notes.txt"},
        {"/x/notes", "notes", SaveKind::DosText, "/x/notes.txt"},
        {"/x/notes", "", SaveKind::Html, "/x/notes.html"},
        {"/x.d/notes", "", SaveKind::Html, "/x.d/notes.html"},
        // The kind was changed after typing, and the dialog swapped the
        // extension for the filter's.
        {"/x/z.html", "z.htm", SaveKind::Html, "/x/z.htm"},
        {"/x/z.txt", "/x/z.htm", SaveKind::Text, "/x/z.htm"},
        {"/x/v1.2.txt", "v1.2.htm", SaveKind::Text, "/x/v1.2.htm"},
        // Another file picked in the list after typing.
        {"/x/other.txt", "z.htm", SaveKind::Text, "/x/other.txt"},
        {"/x/z.old.txt", "z.htm", SaveKind::Text, "/x/z.old.txt"},
    };
    // A typed extension wins even where the dialog swapped it for the filter's, unless the chosen
    // file's stem differs from the typed one. Only a name with no extension gets .txt for both
    // text kinds or .html, and a dot in a folder name does not count as an extension.
    for (const auto& c : cases) {
        EXPECT_EQ(SavePath(c.chosen, c.typed, c.kind), c.result) << c.chosen << " " << c.typed;
    }
}

TEST(TextSaver, WritesEachKindByteForByte) {
    const struct {
        SaveKind kind;
        const char* expected;
    } cases[] = {
        {SaveKind::Text, "kuehe.txt"},
        {SaveKind::DosText, "kuehe.dos.txt"},
        {SaveKind::Html, "kuehe.html"},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        const std::string path = dir.Path() + c.expected;
        SaveTextFile(path, Kuehe(), c.kind);
        const std::string written = test::ReadFile(path);
        const std::string expected = Expected(c.expected);
        // This check stops the comparison from passing when the reference and the output are both
        // empty.
        ASSERT_FALSE(expected.empty()) << c.expected;
        EXPECT_EQ(written, expected) << c.expected;
    }
}

TEST(TextSaver, UnderlinesAndFramesMatchTheirTexts) {
    TextDocument document = Kuehe();
    document.title = "Twenty characters!!!";
    document.shortIssue = "\xC4rger";  // a letter that UTF-8 writes as two bytes
    const std::string text = SavedBytes(document, SaveKind::Text);
    // The underline is as long as the title in characters (20 here), has \r\n on both sides and is
    // followed by a blank line, even in the plain Text kind.
    EXPECT_NE(text.find("\r\n" + std::string(20, '-') + "\r\n\r\n"), std::string::npos);
    const std::string footer = " Quorvel 98 [\xC3\x84rger] - www.quorvel.example ";
    // The one-byte letter in shortIssue comes out as two UTF-8 bytes but takes one column, so the
    // edge has one byte fewer than the framed line: the frame is measured in characters, not
    // bytes.
    const std::string edge = "+" + std::string(footer.size() - 1, '-') + "+";
    EXPECT_NE(text.find(edge + "\r\n|" + footer + "|\r\n" + edge + "\r\n"), std::string::npos);

    const std::string dos = SavedBytes(document, SaveKind::DosText);
    // DOS text draws the underline and the frame's side with other single bytes and writes the
    // letter as one byte, so its lengths match byte for byte.
    EXPECT_NE(dos.find("\r\n" + std::string(20, '\xC4') + "\r\n"), std::string::npos);
    EXPECT_NE(dos.find("\xB3 Quorvel 98 [\x8Erger]"), std::string::npos);
}

TEST(TextSaver, ProportionalTextIsNotSetInTypewriterFont) {
    TextDocument document = Kuehe();
    document.fixedFont = false;
    const std::string html = SavedBytes(document, SaveKind::Html);
    // Without the fixed-font flag the HTML uses a FONT SIZE tag, and no <TT> appears anywhere.
    EXPECT_NE(html.find("<FONT SIZE=+0>Tom&acute;s"), std::string::npos);
    EXPECT_EQ(html.find("<TT>"), std::string::npos);
}

TEST(TextSaver, AFileThatCannotBeWrittenRaisesAnIoError) {
    test::TempDir dir;
    // The missing subfolder makes the write fail, and the failure surfaces as IoError.
    EXPECT_THROW(SaveTextFile(dir.Path() + "missing/folder.txt", Kuehe(), SaveKind::Text), IoError);
}

}  // namespace
}  // namespace qvl
