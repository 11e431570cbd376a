/*
 * Tests how catalogue lines are split into fields, how download names are screened, how
 * CatalogueReader turns catalogue text into servers, wanted components, message boxes and flags,
 * and how CheckCatalogue turns a fetched catalogue into dialogs. Each line is a keyword followed
 * by "::"-separated fields. A module line is measured against the installed file in the fixture's
 * program folder by its stamp, and the reader gets a filter that can switch a system off.
 * CatalogueCheckTest writes update.ini into that folder, reads it with a filter that accepts every
 * system, and records what its ScriptedPrompter was asked to show.
 */
#include "viewer/updates/cataloguereader.h"

#include <gtest/gtest.h>

#include "viewer/preferences/scriptedprompter.h"
#include "viewer/updates/cataloguecheck.h"
#include "viewer/updates/catalogueline.h"
#include "viewer/updates/upgradefixture.h"

namespace qvl::test {
namespace {

using Kind = CatalogueBox::Kind;

// kStamp matches the installed pc.qvm, so a module line carrying it is current, while one carrying
// kOtherStamp is offered for download.
const std::string kStamp = std::to_string(kSomeTime);
const std::string kOtherStamp = std::to_string(kNewerTime);
// A sha256 field is kept in this lowercase form even when the catalogue writes it in capitals.
const std::string kHash(64, 'a');

// A component line of the system "PC" for the installed "pc.qvm".
std::string PcModule(const std::string& stamp, const std::string& file = "pc.rar",
                     const std::string& size = "2048") {
    // The fields after the keyword are the installed file, stamp, system, component name, download
    // file and size; the line ends in \n, and callers append "end" where the catalogue has to be
    // complete.
    return "module::pc.qvm::" + stamp + "::PC::PC games::" + file + "::" + size + "\n";
}

class CatalogueReaderTest : public UpgradeTest {
  protected:
    Catalogue Read(const std::string& text) const {
        // Updates of the system "NES" are switched off in the settings.
        const CatalogueReader reader(
            {Program(), [](const std::string& system) { return system != "NES"; }});
        return reader.Read(text);
    }

    std::vector<std::string> Names(const Catalogue& catalogue) const {
        std::vector<std::string> names;
        for (const CatalogueComponent& component : catalogue.components) {
            names.push_back(component.name);
        }
        return names;
    }
};

TEST(CatalogueLine, SplitsIntoTwentyFieldsAndBreaksLinesAfterTheKeyword) {
    const struct {
        const char* line;
        std::vector<std::string> firstFields;
    } cases[] = {
        {"notice::one\\ntwo", {"notice", "one\rtwo", ""}},
        {"a\\n::b::", {"a\\n", "b", ""}},
        {"quit", {"quit", ""}},
        {"a:b::::c", {"a:b", "", "c"}},
    };
    // The result always has kCatalogueFields entries and is padded with empty strings. A literal
    // \n becomes \r only after the keyword, single colons stay inside a field, and "::::" yields
    // an empty field.
    for (const auto& c : cases) {
        const std::vector<std::string> fields = SplitCatalogueLine(c.line);
        ASSERT_EQ(fields.size(), kCatalogueFields);
        EXPECT_EQ(std::vector<std::string>(fields.begin(), fields.begin() + c.firstFields.size()),
                  c.firstFields)
            << c.line;
    }
    // "f0" through "f20" make 21 fields; only 20 are kept, so the last one returned is "f19".
    std::string line = "f0";
    for (int i = 1; i <= 20; ++i) {
        line += "::f" + std::to_string(i);
    }
    const std::vector<std::string> fields = SplitCatalogueLine(line);
    ASSERT_EQ(fields.size(), kCatalogueFields);
    EXPECT_EQ(fields.back(), "f19");  // the twenty-first field is dropped
}

TEST(CatalogueLine, RefusesNamesThatAreNoPlainFileName) {
    // Refused names include empty names, any slash or backslash, "." and "..", control characters
    // and any ".." inside a name; a leading dot and spaces are accepted.
    for (const char* name : {"", "../pc.rar", "sub/pc.rar", "sub\\pc.rar", "/etc/passwd", "..", ".",
                             "pc\x01.rar", "pc\n.rar", "a..b"}) {
        EXPECT_TRUE(DownloadNameRefusal(name)) << name;
    }
    for (const char* name : {"pc.rar", "PC_QVU.ZIP", "new modules.qvu", ".hidden"}) {
        EXPECT_FALSE(DownloadNameRefusal(name)) << name;
    }
}

TEST_F(CatalogueReaderTest, KeywordsQuitMarkAndWantedComponents) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> components;
        bool quit;
        std::vector<CatalogueBox> boxes;
    } cases[] = {
        {"abort of this version", "abort::1.42\n" + PcModule("0") + "end\n", {}, false, {}},
        {"abort of another version",
         "abort::1.41\nmessage::old\nend\n",
         {},
         true,
         {{Kind::Message, "old"}}},
        {"message before quit stays unseen",
         "message::early\nquit\nmessage::late\nend\n",
         {},
         true,
         {{Kind::Message, "late"}}},
        {"notice with line break", "notice::a\\nb\nend\n", {}, false, {{Kind::Notice, "a\rb"}}},
        {"other keywords and case", "Quit\nEND\nserverx::a\n", {}, false, {}},
        {"stamp 0 and present", PcModule("0"), {}, false, {}},
        {"same stamp", PcModule(kStamp), {}, false, {}},
        {"other stamp", PcModule(kOtherStamp), {"PC games"}, false, {}},
        {"missing file",
         "module::nes.qvm::0::Snes::Snes games::snes.rar::10\n",
         {"Snes games"},
         false,
         {}},
        {"found without regard to case", "module::PC.QVM::0::PC::x::pc.rar::1\n", {}, false, {}},
        {"system not updated", "module::nes.qvm::0::nes::NES games::nes.rar::10\n", {}, false, {}},
        {"size of an unwanted component is not read",
         PcModule(kStamp, "pc.rar", "many"),
         {},
         false,
         {}},
        {"server of another type",
         "server::Local::::file::::::/etc::::::::\n",
         {},
         false,
         {{Kind::Refused,
           "The server \"Local\" was left out: its type \"file\" is not http, https or ftp."}}},
        {"unsafe download name",
         PcModule("0", "x") + PcModule(kOtherStamp, "../pc.rar"),
         {},
         false,
         {{Kind::Refused,
           "The component \"PC games\" was left out: its file \"../pc.rar\" "
           "cannot be downloaded, because it names a folder."}}},
    };
    // An abort line naming 1.42 stops reading before the module that follows, while one naming
    // 1.41 lets reading go on and quit ends up set. A message before quit is dropped and one after
    // it is kept. Keywords count only in lowercase, so "Quit" and "END" do nothing. A stamp of 0
    // counts as current when the file is present, and the size of an unwanted component is never
    // parsed, so "many" causes no error. Server types other than http, https and ftp are refused,
    // as is a wanted component whose file names a folder.
    for (const auto& c : cases) {
        const Catalogue catalogue = Read(c.text);
        EXPECT_EQ(Names(catalogue), c.components) << c.name;
        EXPECT_EQ(catalogue.quit, c.quit) << c.name;
        EXPECT_EQ(catalogue.boxes, c.boxes) << c.name;
        EXPECT_EQ(catalogue.conversionError, "") << c.name;
    }
}

TEST_F(CatalogueReaderTest, ServerAndComponentRowsKeepTheirFields) {
    const Catalogue catalogue = Read(
        std::string("server::Main::Berlin::ftp::none::yes::ftp.example::pub/::21::anon::secret::"
                    "extra\r\n") +
        "module::pc.qvm::" + kOtherStamp +
        "::PC::PC games::pc.rar::1500000::sha256:" + std::string(64, 'A') + "\r\nend\r\n");
    // Fields after the tenth server field ("extra") are dropped, and \r\n line endings are read
    // like \n.
    ASSERT_EQ(catalogue.servers.size(), 1u);
    EXPECT_EQ(catalogue.servers[0],
              (CatalogueServer{"Main", "Berlin", "ftp", "none", "yes", "ftp.example", "pub/", "21",
                               "anon", "secret"}));
    ASSERT_EQ(catalogue.components.size(), 1u);
    // The size is parsed from text, and the "sha256:" prefix is stripped before the hash is
    // lowercased.
    EXPECT_EQ(catalogue.components[0].size, 1'500'000);
    EXPECT_EQ(catalogue.components[0].sha256, kHash);
    EXPECT_TRUE(catalogue.complete);
}

TEST_F(CatalogueReaderTest, NumbersThatAreNoneEndTheReading) {
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {PcModule("") + "end\n", "'' is not a valid integer value"},
        {PcModule("12x") + "end\n", "'12x' is not a valid integer value"},
        {PcModule(kOtherStamp, "pc.rar", "") + "end\n", "'' is not a valid integer value"},
        {PcModule(kOtherStamp, "pc.rar", "99999999999") + "end\n",
         "'99999999999' is not a valid integer value"},
    };
    // A stamp or size that is empty, has trailing letters or is as large as 99999999999 stops
    // reading, records the message in conversionError and leaves the catalogue incomplete even
    // though "end" follows.
    for (const auto& c : cases) {
        const Catalogue catalogue = Read(c.text);
        EXPECT_EQ(catalogue.conversionError, c.error) << c.text;
        EXPECT_FALSE(catalogue.complete) << c.text;
    }
}

TEST_F(CatalogueReaderTest, RefusesBadHashesAndOversizedCatalogues) {
    const std::string badHash = PcModule(kOtherStamp);
    const struct {
        const char* name;
        std::string text;
        bool complete;
    } cases[] = {
        {"short hash", badHash.substr(0, badHash.size() - 1) + "::sha256:abc\nend\n", true},
        {"no prefix", badHash.substr(0, badHash.size() - 1) + "::" + kHash + "\nend\n", true},
        {"long line", "notice::" + std::string(kMaxCatalogueLine, 'x') + "\nend\n", false},
        {"large catalogue", std::string(kMaxCatalogueBytes - 3, '\n') + "end\n", false},
    };
    // A hash without the "sha256:" prefix or with fewer than 64 digits refuses only that
    // component, and reading still reaches "end". A line longer than kMaxCatalogueLine, or a text
    // of kMaxCatalogueBytes - 3 newlines plus the four bytes of "end\n" (one byte over the limit),
    // refuses the catalogue itself and leaves it incomplete.
    for (const auto& c : cases) {
        const Catalogue catalogue = Read(c.text);
        EXPECT_TRUE(catalogue.components.empty()) << c.name;
        ASSERT_EQ(catalogue.boxes.size(), 1u) << c.name;
        EXPECT_EQ(catalogue.boxes[0].kind, Kind::Refused) << c.name;
        EXPECT_EQ(catalogue.complete, c.complete) << c.name;
    }
}

class CatalogueCheckTest : public CatalogueReaderTest {
  protected:
    Catalogue Check(const std::string& text, bool silent, net::TransferResult transfer = {}) {
        const std::string file = Program() + "update.ini";
        // Empty text writes no file, so a case can test a catalogue that never arrived.
        if (!text.empty()) {
            WriteFile(file, text);
        }
        const CatalogueReader reader({Program(), [](const std::string&) { return true; }});
        return CheckCatalogue(transfer, file, reader, silent, prompter_, language_);
    }

    ScriptedPrompter prompter_;
};

TEST_F(CatalogueCheckTest, BoxesAndWhetherTheDialogShows) {
    const struct {
        const char* name;
        std::string text;
        bool silent;
        std::string httpError;
        bool quit;
        std::vector<std::string> errors;
        std::vector<std::string> notices;
    } cases[] = {
        {"offer", PcModule(kOtherStamp) + "end\n", false, "", false, {}, {}},
        {"missing", "", false, "", true, {"BROKEN"}, {}},
        {"missing, silent", "", true, "", true, {}, {}},
        {"no end", PcModule(kOtherStamp), false, "", true, {"BROKEN"}, {}},
        {"nothing new", "notice::hi\nend\n", false, "", true, {}, {"hi", "NOTHING NEW"}},
        {"nothing new, silent: the notice still shows",
         "notice::hi\nend\n",
         true,
         "",
         true,
         {},
         {"hi"}},
        {"conversion error, silent too",
         PcModule("x") + "end\n",
         true,
         "",
         true,
         {"'x' is not a valid integer value"},
         {}},
        {"server refused the catalogue, silent too",
         PcModule(kOtherStamp) + "end\n",
         true,
         "404 Not Found",
         true,
         {"404 Not Found"},
         {}},
    };
    // Silent mode suppresses the BROKEN error for a missing or unfinished catalogue and the
    // NOTHING NEW notice, but not the catalogue's own notices, a conversion error or an HTTP
    // error. Every case except the offer sets quit.
    for (const auto& c : cases) {
        prompter_ = {};
        // The file from the previous case is deleted first, so a case with empty text really has
        // no catalogue.
        std::filesystem::remove(Program() + "update.ini");
        net::TransferResult transfer;
        transfer.httpError = c.httpError;
        const Catalogue catalogue = Check(c.text, c.silent, transfer);
        EXPECT_EQ(catalogue.quit, c.quit) << c.name;
        EXPECT_EQ(prompter_.errors, c.errors) << c.name;
        EXPECT_EQ(prompter_.notices, c.notices) << c.name;
    }
}

}  // namespace
}  // namespace qvl::test
