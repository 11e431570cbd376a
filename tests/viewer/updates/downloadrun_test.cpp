/*
 * Tests DownloadRun, which fetches each checked component row from one catalogue server through a
 * FileTransfer, and FinishDownload, which turns the outcome into prompts and the install step. The
 * fixture wires a ScriptedTransfer and a RecordingDownloadFeedback into run_, so each test scripts
 * what every remote file delivers and then reads back the requests made, the row captions and the
 * job texts. Finish counts install hand-overs in installs_ and reports whether the dialog would
 * close. The last test covers UpgradeLists, which keeps at most one server checked and sums the
 * size of the checked components.
 */
#include "viewer/updates/downloadrun.h"

#include <gtest/gtest.h>

#include "viewer/updates/scriptedtransfer.h"
#include "viewer/updates/scriptedupdateui.h"
#include "viewer/updates/upgradefixture.h"

namespace qvl::test {
namespace {

// Job texts and row captions are kept in call order; progress reports are not recorded.
struct RecordingDownloadFeedback : DownloadFeedback {
    std::vector<std::string> rows;  // "index: caption"
    std::vector<std::string> jobs;

    void ShowJob(const std::string& text) override { jobs.push_back(text); }
    void ShowProgress(const net::TransferProgress&) override {}
    void ShowRow(std::size_t index, const std::string& caption) override {
        rows.push_back(std::to_string(index) + ": " + caption);
    }
};

ComponentRow Row(const std::string& name, bool checked = true) {
    // The component gets system "PC", file name+".qvu", size 10 and an empty hash, and its name
    // also serves as the row's caption.
    return {{name, "PC", name + ".qvu", 10, ""}, name, checked};
}

class DownloadRunTest : public UpgradeTest {
  protected:
    DownloadOutcome Run(const std::vector<ComponentRow>& rows) {
        // The options are the target folder, whether resuming is allowed, and an empty proxy.
        return run_.Run(server_, rows, {folder_.Path(), true, ""});
    }
    // The dialog's reaction; true when it closes.
    bool Finish(const DownloadOutcome& outcome) {
        // The install callback only counts how often it is called.
        return FinishDownload(outcome, prompter_, language_, [this] { ++installs_; });
    }

    TempDir folder_;
    CatalogueServer server_{"Main",        "",    "ftp", "",     "yes",
                            "ftp.example", "pub", "21",  "anon", "secret"};
    ScriptedTransfer transfer_;
    RecordingDownloadFeedback feedback_;
    DownloadRun run_{transfer_, feedback_};
    ScriptedUpdatePrompter prompter_;
    int installs_ = 0;
};

TEST_F(DownloadRunTest, MarksEachRowAndHandsOverOnlyWhenAllArrived) {
    const struct {
        const char* name;
        std::vector<std::string> failing;
        std::vector<std::string> rows;
        std::vector<std::string> asked;
        int installs;
    } cases[] = {
        {"all arrive", {}, {"0: Downloaded - a", "1: b", "2: Downloaded - c"}, {}, 1},
        {"one fails",
         {"a.qvu"},
         {"0: FAILED - a", "1: b", "2: Downloaded - c"},
         {"error: SOME FAILED"},
         0},
    };
    for (const auto& c : cases) {
        // b.qvu has no script entry, but row b is unchecked and is never requested, so exactly two
        // requests go out.
        transfer_.files = {{"a.qvu", {"aaa", Succeeded("a.qvu", 3)}},
                           {"c.qvu", {"ccc", Succeeded("c.qvu", 3)}}};
        for (const std::string& file : c.failing) {
            transfer_.files[file].result = Failed(file);
        }
        transfer_.requests.clear();
        feedback_ = {};
        prompter_ = {};
        installs_ = 0;
        // Rows are reported by index: a row that arrived gets "Downloaded - ", a failed one
        // "FAILED - ", and the unchecked row keeps its bare caption. The dialog closes in both
        // cases, but the install runs only when every checked row arrived; otherwise one error is
        // shown.
        const DownloadOutcome outcome = Run({Row("a"), Row("b", false), Row("c")});
        EXPECT_EQ(feedback_.rows, c.rows) << c.name;
        ASSERT_EQ(transfer_.requests.size(), 2u) << c.name;  // the unchecked row is passed over
        EXPECT_TRUE(Finish(outcome)) << c.name;
        EXPECT_EQ(prompter_.asked, c.asked) << c.name;
        EXPECT_EQ(installs_, c.installs) << c.name;
    }
}

TEST_F(DownloadRunTest, ClientErrorsStopTheRun) {
    const struct {
        const char* name;
        net::TransferResult first;
        std::vector<std::string> rows;
        std::vector<std::string> asked;
        bool closes;
    } cases[] = {
        // The server failed, not the file: its row stays as it was and the
        // dialog stays open with only Abort usable.
        {"http",
         {false, -1, "a.qvu download error.", "500 Internal Server Error", ""},
         {},
         {"error: 500 Internal Server Error"},
         false},
        {"ftp",
         {false, -1, "a.qvu download failed.", "", "CWD without a folder"},
         {"0: FAILED - a"},
         {"message: FTP-Error: CWD without a folder"},
         true},
    };
    // The first file fails with a client error in both cases, so b is never requested. An HTTP
    // status leaves the row unmarked and the dialog open; an FTP client text marks the row failed,
    // is shown as a message with a prefix, and the dialog closes.
    for (const auto& c : cases) {
        transfer_.files = {{"a.qvu", {"", c.first}}, {"b.qvu", {"b", Succeeded("b.qvu", 1)}}};
        transfer_.requests.clear();
        feedback_ = {};
        prompter_ = {};
        const DownloadOutcome outcome = Run({Row("a"), Row("b")});
        EXPECT_EQ(transfer_.requests.size(), 1u) << c.name;
        EXPECT_EQ(feedback_.rows, c.rows) << c.name;
        EXPECT_EQ(Finish(outcome), c.closes) << c.name;
        EXPECT_EQ(prompter_.asked, c.asked) << c.name;
        EXPECT_EQ(installs_, 0) << c.name;
    }
}

TEST_F(DownloadRunTest, AbortEndsTheTransferAndStartsNoOther) {
    transfer_.files = {{"a.qvu", {"", Failed("a.qvu")}}, {"b.qvu", {"b", Succeeded("b.qvu", 1)}}};
    // during runs inside the first Fetch, so Abort reaches the transfer while a is in flight; the
    // failure scripted for a is what that fetch returns.
    transfer_.during = [this] { run_.Abort(); };
    const DownloadOutcome outcome = Run({Row("a"), Row("b")});
    EXPECT_EQ(transfer_.aborts, 1);
    EXPECT_EQ(transfer_.requests.size(), 1u);
    EXPECT_EQ(feedback_.rows, (std::vector<std::string>{"0: FAILED - a", "1: b"}));
    EXPECT_TRUE(Finish(outcome));
    EXPECT_EQ(prompter_.asked, (std::vector<std::string>{"error: SOME FAILED"}));
    EXPECT_EQ(installs_, 0);
}

TEST_F(DownloadRunTest, ResumesOnlyWhenServerAndSettingAllowIt) {
    const struct {
        const char* serverResume;
        bool setting;
        bool resume;
    } cases[] = {
        {"yes", true, true}, {"yes", false, false}, {"Yes", true, false},
        {"no", true, false}, {"", true, false},
    };
    transfer_.files = {{"a.qvu", {"rest", Succeeded("a.qvu", 8)}}};
    // Resume is requested only when the server field is exactly "yes", case included, and the
    // setting is on. The scripted transfer then appends "rest" to the existing "part", giving
    // "partrest"; otherwise it truncates the file to "rest".
    for (const auto& c : cases) {
        server_.resume = c.serverResume;
        // The partial file is written again each round because a fetch without resume replaces it.
        WriteFile(folder_.Path() + "a.qvu", "part");
        transfer_.requests.clear();
        run_.Run(server_, {Row("a")}, {folder_.Path(), c.setting, ""});
        ASSERT_EQ(transfer_.requests.size(), 1u);
        EXPECT_EQ(transfer_.requests[0].resume, c.resume) << c.serverResume << c.setting;
        EXPECT_EQ(ReadFile(folder_.Path() + "a.qvu"), c.resume ? "partrest" : "rest");
    }
}

TEST_F(DownloadRunTest, RequestCarriesTheServerRowAndTheComponent) {
    ComponentRow row = Row("a");
    row.component.sha256 = std::string(64, 'f');
    run_.Run(server_, {row}, {folder_.Path(), true, "proxy:3128"});
    ASSERT_EQ(transfer_.requests.size(), 1u);
    const net::TransferRequest& r = transfer_.requests[0];
    EXPECT_EQ(r.type, "ftp");
    EXPECT_EQ(r.host, "ftp.example");
    // The server's folder "pub" arrives with a trailing slash added.
    EXPECT_EQ(r.directory, "pub/");
    EXPECT_EQ(r.remoteFile, "a.qvu");
    EXPECT_EQ(r.localFile, folder_.Path() + "a.qvu");
    EXPECT_EQ(r.login, "anon");
    EXPECT_EQ(r.password, "secret");
    EXPECT_EQ(r.port, "21");
    EXPECT_EQ(r.proxy, "proxy:3128");
    EXPECT_EQ(r.sha256, row.component.sha256);
    // The job text shows the transfer type in capitals.
    EXPECT_EQ(feedback_.jobs.front(), "Downloading a.qvu from ftp.example (FTP)...");
    // The password goes to the client only.
    for (const std::string& job : feedback_.jobs) {
        EXPECT_EQ(job.find("secret"), std::string::npos) << job;
    }
}

TEST_F(UpgradeTest, OneServerAtATimeAndTheSizeOfTheChoice) {
    UpgradeLists lists;
    Catalogue catalogue;
    for (const char* name : {"A", "B", "C"}) {
        catalogue.servers.push_back({name, "", "http", "", "", "host", "", "", "", ""});
    }
    catalogue.components = {{"x", "PC", "x.qvu", 1'500'000, ""}, {"y", "PC", "y.qvu", 1000, ""}};
    lists.Fill(catalogue);
    const struct {
        std::vector<bool> servers;
        std::vector<bool> components;
        std::vector<bool> serversAfter;
        int server;
        bool canDownload;
        const char* label;
    } cases[] = {
        {{false, false, false},
         {true, true},
         {false, false, false},
         -1,
         false,
         "Selected: 1.465 KB"},
        {{false, true, true}, {true, false}, {false, true, false}, 1, true, "Selected: 1.464 KB"},
        {{true, true, false}, {false, false}, {true, false, false}, 0, false, "Selected:  KB"},
        {{false, false, true}, {false, true}, {false, false, true}, 2, true, "Selected:  KB"},
    };
    // UpdateSelection keeps only the first checked server in list order and unchecks the rest, and
    // canDownload needs both a server and a checked component. The size label counts whole KB of
    // 1024 bytes with a dot grouping thousands: 1,501,000 bytes gives 1.465 and 1,500,000 gives
    // 1.464, while 1000 bytes or nothing gives 0, shown as an empty number.
    for (const auto& c : cases) {
        for (std::size_t i = 0; i < c.servers.size(); ++i) {
            lists.Servers()[i].checked = c.servers[i];
        }
        for (std::size_t i = 0; i < c.components.size(); ++i) {
            lists.Components()[i].checked = c.components[i];
        }
        const UpgradeSelection selection = lists.UpdateSelection();
        std::vector<bool> after;
        for (const ServerRow& row : lists.Servers()) {
            after.push_back(row.checked);
        }
        EXPECT_EQ(after, c.serversAfter);
        EXPECT_EQ(selection.server, c.server);
        EXPECT_EQ(selection.canDownload, c.canDownload);
        EXPECT_EQ(SelectionSizeText(language_, selection.size), c.label);
    }
    lists.CheckAllComponents(false);
    EXPECT_EQ(lists.UpdateSelection().size, 0);
    lists.CheckAllComponents(true);
    // With every component checked the size is 1,500,000 + 1000.
    EXPECT_EQ(lists.UpdateSelection().size, 1'501'000);
}

}  // namespace
}  // namespace qvl::test
