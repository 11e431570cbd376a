/*
 * Tests HtmlArchive, which unpacks one folder of a RAR archive flat into temp/QVL_HTML.TMP on
 * another thread. It then reports back through callbacks: a page to open, RAR error codes, errors
 * through the prompter, and an end callback. A QCoreApplication is registered so that
 * QTest::qWaitFor can run the event loop that delivers them. Setup leaves an earlier game's pages
 * in that folder, so each test can check they do not survive.
 */
#include "viewer/archive/htmlarchive.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include "rar/rarfixture.h"
#include "support/guienvironment.h"
#include "support/tempdir.h"
#include "viewer/database/language/languagefolder.h"
#include "viewer/preferences/scriptedprompter.h"

namespace qvl {
namespace {

using test::File;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Registering from a static initializer adds the environment before RUN_ALL_TESTS runs, without a
// main of its own.
const auto* const kApp =
    ::testing::AddGlobalTestEnvironment(new test::GuiEnvironment<QCoreApplication>);

class HtmlArchiveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_.Write("lang_eng.qvm", {"VERSION=1.42", "LANGUAGE=English", "1158=Failed."});
        language_.LoadLanguage("lang_eng.qvm");
        // A page of the game shown before.
        std::filesystem::create_directories(Pages() + "old");
        // These stand for the pages of the game shown before; each unpack must empty the folder
        // first.
        test::WriteFile(Pages() + "index.html", "<html>old</html>");
        test::WriteFile(Pages() + "old/logo.txt", "old");
    }

    // Lists the folder in a freshly written archive and returns the archive path together with the
    // listing, the pair Unpack takes.
    HtmlPages List(const std::vector<RarWriterEntry>& entries, const std::string& folder) {
        TRAR rar;
        const std::string archive = dir_.Write("WEB.QVM", test::RarBytes(RarFormat::Rar5, entries));
        return {archive, ListEntryFolder(rar, archive, folder)};
    }
    // Starts the unpacking; `cancel` cancels it at once.
    void Unpack(const HtmlPages& pages, bool cancel = false) {
        bool ended = false;
        unpacker_.Unpack(pages, Temp(), [&ended] { ended = true; });
        // Cancels straight after starting, before the worker can get through a 1 MiB file.
        if (cancel) {
            unpacker_.Cancel();
        }
        // Runs the event loop for up to ten seconds until the end callback has come.
        ASSERT_TRUE(QTest::qWaitFor([&ended] { return ended; }, 10000));
        // What follows the end comes in the same call.
        EXPECT_FALSE(unpacker_.Busy());
    }
    std::string Temp() const { return dir_.Path() + "temp/"; }
    std::string Pages() const { return Temp() + "QVL_HTML.TMP/"; }

    test::TempDir dir_;
    test::LanguageFolder folder_;
    Language language_{folder_.Path()};
    test::ScriptedPrompter prompter_;
    std::vector<std::string> opened_;
    std::vector<int> rarErrors_;
    // The first callback records each page asked to open. The second records each RAR error code
    // and checks that it arrives on the application's thread.
    HtmlArchive unpacker_{language_,
                          prompter_,
                          {[this](const std::string& page) { opened_.push_back(page); },
                           [this](int code) {
                               EXPECT_EQ(QThread::currentThread(),
                                         QCoreApplication::instance()->thread());
                               rarErrors_.push_back(code);
                           }}};
};

// Without its own start page a game must not open the page of the game before.
TEST_F(HtmlArchiveTest, UnpacksTheFolderFlatIntoAnEmptiedFolderOffTheCallersThread) {
    // site has index.html, and its img subfolder must keep its place. nostart has no start page:
    // its tree shows the old index.html is gone, so the path that is still opened names no
    // leftover page.
    const struct {
        const char* folder;
        std::vector<std::string> tree;
    } cases[] = {
        {"site", {"img", "img/logo.txt", "index.html"}},
        {"nostart", {"page.html"}},
    };
    for (const auto& c : cases) {
        const HtmlPages pages =
            List({File("site/index.html", "<html>start</html>"), File("site/img/logo.txt", "l"),
                  File("nostart/page.html", "p"), File("other/index.html", "other")},
                 c.folder);
        std::vector<QThread*> threads;
        // A direct connection runs the slot on the emitting thread, recording where Extracting is
        // raised; the connection is dropped again after each case.
        const auto connection = QObject::connect(
            &unpacker_, &HtmlArchive::Extracting, &unpacker_,
            [&threads](const QString&) { threads.push_back(QThread::currentThread()); },
            Qt::DirectConnection);
        opened_.clear();
        Unpack(pages);
        QObject::disconnect(connection);
        EXPECT_EQ(test::Tree(Pages()), c.tree) << c.folder;
        EXPECT_THAT(opened_, ElementsAre(Pages() + "index.html"));
        ASSERT_FALSE(threads.empty());
        // The first Extracting came from a thread other than the test's.
        EXPECT_NE(threads.front(), QThread::currentThread());
    }
    // After the last case, nostart, page.html holds that archive's content.
    EXPECT_EQ(test::ReadFile(Pages() + "page.html"), "p");
    EXPECT_THAT(prompter_.errors, IsEmpty());
}

// A folder missing from the archive fails with no RAR code, and a damaged file fails with
// kRarBadData. Both show "Failed.", open nothing and leave no index.html.
TEST_F(HtmlArchiveTest, NoPagesOrADamagedPageFailWithTheMessageAndOpenNothing) {
    std::string damaged = test::RarBytes(RarFormat::Rar5, {File("site/index.html", "damaged")});
    damaged[damaged.find("damaged")] = 'D';
    const struct {
        std::string bytes;
        std::vector<int> rarErrors;
    } cases[] = {
        {test::RarBytes(RarFormat::Rar5, {File("other/index.html", "other")}), {}},
        {damaged, {kRarBadData}},
    };
    for (const auto& c : cases) {
        TRAR rar;
        const std::string archive = dir_.Write("WEB.QVM", c.bytes);
        prompter_.errors.clear();
        rarErrors_.clear();
        Unpack({archive, ListEntryFolder(rar, archive, "site")});
        EXPECT_THAT(prompter_.errors, ElementsAre("Failed."));
        EXPECT_EQ(rarErrors_, c.rarErrors);
        EXPECT_THAT(opened_, IsEmpty());
        EXPECT_FALSE(std::filesystem::exists(Pages() + "index.html"));
    }
}

// Cancelling gives no error box, no RAR code and no opened page. index.html, second in the
// archive, is never written, and the old one is already cleared.
TEST_F(HtmlArchiveTest, CancelStopsTheUnpackingWithoutAVerdict) {
    const HtmlPages pages = List({File("site/big.bin", std::string(1 << 20, 'b')),
                                  File("site/index.html", "<html>start</html>")},
                                 "site");
    Unpack(pages, true);
    EXPECT_FALSE(std::filesystem::exists(Pages() + "index.html"));
    EXPECT_THAT(opened_, IsEmpty());
    EXPECT_THAT(prompter_.errors, IsEmpty());
    EXPECT_THAT(rarErrors_, IsEmpty());
}

}  // namespace
}  // namespace qvl
