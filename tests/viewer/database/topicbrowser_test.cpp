// The news and support topics: the index and the texts per cheat language,
// the topic already shown, leading empty lines and damaged indexes.
#include "viewer/database/topicbrowser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modulewriter.h"
#include "support/tempdir.h"

namespace qvl {
namespace {

using Lines = std::vector<std::string>;

// Each test gets a fresh temporary folder holding genind.qvm, whose errlink block is the text
// shown for any link that leads nowhere, and modules/NEWS.QVM with an index and the topic blocks
// it links to.
class TopicBrowserTest : public testing::Test {
  protected:
    TopicBrowserTest() : library_({dir_.Path(), dir_.Path() + "modules/", ""}) {
        ModuleWriter genind;
        genind.AddTextBlock("errlink", {"No such text."});
        dir_.Write("genind.qvm", genind.Bytes());
        ModuleWriter news;
        // The index mixes every case: a blank line that is dropped, lines under ~E or ~G shown for
        // one language only, ~B ending those sections, a link to a block that does not exist, and
        // a line without a bar.
        news.AddTextBlock("MenuIndex",
                          {"First|first", "", "~E", "English only|english", "~G",
                           "Nur deutsch|deutsch", "~B", "Missing|nowhere", "no bar here"});
        // The two leading empty lines are dropped from the shown text, but the empty line after
        // Headline stays; ~M ends the language section, so Last line is shown in every language.
        news.AddTextBlock("first", {"", "", "Headline", "", "~E", "English line", "~G",
                                    "Deutsche Zeile", "~M", "Last line"});
        news.AddTextBlock("english", {"English text"});
        news.AddTextBlock("no bar here", {"A topic named by its whole line"});
        dir_.Write("modules/NEWS.QVM", news.Bytes());
    }

    test::TempDir dir_;
    ModuleLibrary library_;
};

struct LanguageCase {
    CheatLanguage cheatlng;
    Lines topics;
    Lines firstText;
};

class TopicLanguageTest : public TopicBrowserTest,
                          public testing::WithParamInterface<LanguageCase> {};

TEST_P(TopicLanguageTest, ShowsTheLinesOfTheLanguage) {
    const LanguageCase& c = GetParam();
    TopicBrowser browser(library_, "NEWS.QVM");
    // A section left open by an earlier read must not hide lines here.
    library_.SectionState() = Section::German;
    // The section state is set before Reload and changed again before Select, so each read must
    // start its own sections instead of going on from the library's.
    EXPECT_EQ(browser.Reload(c.cheatlng), c.topics);
    library_.SectionState() = Section::English;
    EXPECT_EQ(browser.Select(0, c.cheatlng), c.firstText);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, TopicLanguageTest,
    testing::Values(
        LanguageCase{CheatLanguage::English,
                     {"First|first", "English only|english", "Missing|nowhere", "no bar here"},
                     {"Headline", "", "English line", "Last line"}},
        LanguageCase{CheatLanguage::German,
                     {"First|first", "Nur deutsch|deutsch", "Missing|nowhere", "no bar here"},
                     {"Headline", "", "Deutsche Zeile", "Last line"}},
        // With both languages the English sections are hidden, as everywhere.
        LanguageCase{CheatLanguage::Both,
                     {"First|first", "Nur deutsch|deutsch", "Missing|nowhere", "no bar here"},
                     {"Headline", "", "Deutsche Zeile", "Last line"}}));

// Select answers nothing for the topic already shown or for an index outside the four topics, and
// such failed calls leave Shown at the last topic read.
TEST_F(TopicBrowserTest, ChoosingTheShownTopicReadsNothing) {
    TopicBrowser browser(library_, "NEWS.QVM");
    browser.Reload(CheatLanguage::English);
    EXPECT_TRUE(browser.Select(1, CheatLanguage::English));
    EXPECT_FALSE(browser.Select(1, CheatLanguage::English));
    EXPECT_EQ(browser.Select(0, CheatLanguage::English)->front(), "Headline");
    EXPECT_EQ(browser.Select(1, CheatLanguage::English), Lines{"English text"});
    EXPECT_FALSE(browser.Select(-1, CheatLanguage::English));
    EXPECT_FALSE(browser.Select(4, CheatLanguage::English));
    EXPECT_EQ(browser.Shown(), 1);
    // Every opening reads the index again and shows the first topic anew.
    browser.Reload(CheatLanguage::English);
    EXPECT_EQ(browser.Shown(), -1);
    EXPECT_TRUE(browser.Select(1, CheatLanguage::English));
}

// Topic 2 links to the block nowhere, which NEWS.QVM lacks, so the errlink text of genind.qvm is
// shown instead.
TEST_F(TopicBrowserTest, MissingBlocksShowTheGeneralIndexFallback) {
    TopicBrowser browser(library_, "NEWS.QVM");
    browser.Reload(CheatLanguage::English);
    EXPECT_EQ(browser.Select(2, CheatLanguage::English), Lines{"No such text."});
    // A line without "|" links to the block of its whole line.
    EXPECT_EQ(browser.Select(3, CheatLanguage::English), Lines{"A topic named by its whole line"});

    // A module without a MenuIndex block gives an index that holds the fallback text alone.
    ModuleWriter empty;
    empty.AddTextBlock("other", {"x"});
    dir_.Write("SUPPORT.QVM", empty.Bytes());
    TopicBrowser support(library_, "SUPPORT.QVM");
    EXPECT_EQ(support.Reload(CheatLanguage::English), Lines{"No such text."});
}

// The caption of the first index line is 1200 characters long; the topic after it must still be
// read, and every link must stay within kMaxLinkLength.
TEST_F(TopicBrowserTest, LongIndexLinesDoNotLoseTheTopicsAfterThem) {
    ModuleWriter news;
    news.AddTextBlock("MenuIndex", {std::string(1200, 'x') + "|long", "After|after"});
    dir_.Write("NEWS.QVM", news.Bytes());
    TopicBrowser browser(library_, "NEWS.QVM");
    const Lines& topics = browser.Reload(CheatLanguage::English);
    ASSERT_FALSE(topics.empty());
    EXPECT_EQ(topics.back(), "After|after");
    for (const std::string& topic : topics) {
        EXPECT_LE(TopicBrowser::Link(topic).size(), TopicBrowser::kMaxLinkLength);
    }
}

struct SplitCase {
    std::string line;
    std::string caption;
    std::string link;
};

class TopicSplitTest : public testing::TestWithParam<SplitCase> {};

TEST_P(TopicSplitTest, SplitsAtTheFirstBar) {
    const SplitCase& c = GetParam();
    EXPECT_EQ(TopicBrowser::Caption(c.line), c.caption);
    EXPECT_EQ(TopicBrowser::Link(c.line), c.link);
}

// A line without a bar has no caption and is its own link; a link of 150 characters is cut to its
// first 99.
INSTANTIATE_TEST_SUITE_P(
    Lines, TopicSplitTest,
    testing::Values(SplitCase{"News|news_1", "News", "news_1"}, SplitCase{"a|b|c", "a", "b|c"},
                    SplitCase{"no bar", "", "no bar"}, SplitCase{"|", "", ""},
                    SplitCase{"Long|" + std::string(150, 'k'), "Long", std::string(99, 'k')}));

}  // namespace
}  // namespace qvl
