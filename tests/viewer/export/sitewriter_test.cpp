/*
 * Checks the plain HTML pages the export writes under site/pc_eng when the site option is set:
 * which pages exist, and how texts, archives and web addresses appear on them. It also checks what
 * replaces a link to a file that was not written, and that HTML Tidy accepts every page. The last
 * test drives SiteWriter directly, with one record per case, to see which addresses become links.
 */
#include "viewer/export/sitewriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "viewer/archive/recordingfeedback.h"
#include "viewer/export/exportfixture.h"

namespace qvl {
namespace {

using test::FilesBelow;
using test::ReadBytes;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

class SiteWriterTest : public ::testing::Test {
  protected:
    // ASSERT_TRUE in a helper only returns from the helper, so a failed run is reported but the
    // calling test goes on.
    void Export(const ExportOptions& options) {
        ExportSource source(db_.Database(), db_.Lang(), "PC");
        HtmlExporter exporter(source, host_, feedback_, db_.Places());
        ASSERT_TRUE(exporter.Run(options));
    }
    std::string Page(const std::string& name) const {
        return ReadBytes(db_.ExportDir() + "site/pc_eng/" + name);
    }

    test::ExportDatabaseFolder db_;
    test::RecordingHost host_;
    test::RecordingFeedback feedback_;
};

// Game pages are numbered 1 to 4 in sorted order; the '!' games have none. The letter pages follow
// IndexLetter: 0, a, z, and x196 for the byte \xC4, since 0xC4 is 196. The index shows that letter
// in UTF-8 and lists it last. On letter pages '&' is written as &amp;, unlike in the index file.
TEST_F(SiteWriterTest, WritesALetterPageAndAGamePageForEveryExportedGame) {
    Export({.site = true});
    EXPECT_THAT(FilesBelow(db_.ExportDir() + "site"),
                ElementsAre("pc_eng/game-1.html", "pc_eng/game-2.html", "pc_eng/game-3.html",
                            "pc_eng/game-4.html", "pc_eng/index.html", "pc_eng/letter-0.html",
                            "pc_eng/letter-a.html", "pc_eng/letter-x196.html",
                            "pc_eng/letter-z.html", "pc_eng/style.css"));
    EXPECT_THAT(Page("index.html"),
                HasSubstr("<li><a href=\"letter-0.html\">0-9</a></li>\n"
                          "<li><a href=\"letter-a.html\">a</a></li>\n"
                          "<li><a href=\"letter-z.html\">z</a></li>\n"
                          "<li><a href=\"letter-x196.html\">\xC3\x84</a></li>\n"));
    EXPECT_THAT(Page("letter-a.html"),
                HasSubstr("<li><a href=\"game-2.html\">Aladdin: Street &amp; Sewer</a></li>"));
    EXPECT_THAT(host_.log, ::testing::Contains("Writing pages for any browser: " + db_.ExportDir() +
                                               "site/pc_eng/index.html..."));
}

// The 'f' text gets the class 'text fixed'. Blanks appear in the UTF-8 form \xC2\xA0 and '&' as
// &amp;, both unlike the data file. The address's '&' is escaped inside the attribute, and archive
// links climb two folders from site/pc_eng to arc/pc_eng.
TEST_F(SiteWriterTest, GamePagesShowTextsAndLinkArchivesAndWebPages) {
    Export({.site = true});
    const std::string strike = Page("game-1.html");
    EXPECT_TRUE(
        strike.starts_with("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n"
                           "<meta charset=\"utf-8\">\n<title>1942 Strike</title>"));
    EXPECT_THAT(strike, HasSubstr("<h2>Player's Guide</h2>\n<div class=\"text fixed\">\n"
                                  "First\xC2\xA0line<BR>\n"
                                  "\xC2\xA0\xC2\xA0two\xC2\xA0\xC2\xA0\x62lanks\xC2\xA0&lt;b&gt;"
                                  "\xC2\xA0&amp;\xC2\xA0&quot;q&quot;\xC2\xA0&acute;a&acute;<BR>\n"
                                  "Last\xC2\xA0line<BR>\n</div>"));
    EXPECT_THAT(strike, HasSubstr("<a href=\"http://www.quorvel.example/1942?x=1&amp;y=2\">"));
    const std::string aladdin = Page("game-2.html");
    EXPECT_THAT(aladdin, HasSubstr("<p>Cheat files: all</p>\n<p><a href=\"../../arc/pc_eng/"
                                   "pc_cheats_arcqvm.zip\">pc_cheats_arcqvm.zip</a></p>"));
    EXPECT_THAT(aladdin, HasSubstr("plain\xC2\xA0&auml;\xC2\xA0text"));
    EXPECT_THAT(aladdin, Not(HasSubstr("<script")));
}

// Plain has mark -1, so onlynew writes no data file for it, and nozip writes no ZIP at all. Both
// cases show the not-exported paragraph.
TEST_F(SiteWriterTest, WhatWasNotWrittenIsSaidSoInsteadOfADeadLink) {
    Export({.onlynew = true, .nozip = true, .site = true});
    const std::string aladdin = Page("game-2.html");
    EXPECT_THAT(aladdin, HasSubstr("<h2>Plain</h2>\n<p class=\"missing\">This text was not "
                                   "exported.</p>"));
    EXPECT_THAT(aladdin, HasSubstr("<p>Cheat files: all</p>\n<p class=\"missing\">This archive "
                                   "was not exported.</p>"));
}

// HTML Tidy reads every page as HTML5 and must find nothing to warn about.
TEST_F(SiteWriterTest, EveryPageIsValidHtml5) {
    // Without tidy on the path the command fails, and the test is skipped rather than failed.
    if (std::system("tidy -v >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "HTML Tidy (Debian package tidy) is not installed";
    }
    Export({.site = true});
    for (const std::string& page : FilesBelow(db_.ExportDir() + "site")) {
        if (page.ends_with(".html")) {
            // Single quotes keep the path one shell word. -e reports only warnings and errors, -q
            // drops the summary, and tidy exits with 0 only when it finds neither.
            const std::string command =
                "tidy -q -e '" + db_.ExportDir() + "site/" + page + "' 2>&1";
            EXPECT_EQ(std::system(command.c_str()), 0) << page;
        }
    }
}

TEST(SiteWriter, LinksOnlyWebAddressesAndShowsAnythingElseAsText) {
    const struct {
        std::string url;
        std::string body;
    } cases[] = {
        {"https://a.example/x y",
         "<p><a href=\"https://a.example/x%20y\">https://a.example/x "
         "y</a></p>"},
        {"www.a.example/?a=\"b\"",
         "<p><a href=\"http://www.a.example/?a=&quot;b&quot;\">http://www.a.example/?a=&quot;b&"
         "quot;</a></p>"},
        {"javascript:alert(1)//://", "<p>javascript:alert(1)//://</p>"},
        {"FTP://files.example/<x>",
         "<p><a href=\"FTP://files.example/&lt;x&gt;\">FTP://files.example/&lt;x&gt;</a></p>"},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        const SiteWriter site({dir.Path(), "pc_eng", "PC"});
        site.Write({{"Game", "Link", "/cgi-bin/ext.cgi?" + c.url, -1}});
        // Folder() ends with a separator, since the file name is appended directly.
        EXPECT_THAT(ReadBytes(site.Folder() + "game-1.html"), HasSubstr(c.body)) << c.url;
    }
}

}  // namespace
}  // namespace qvl
