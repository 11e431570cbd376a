/*
 * Tests CurlTransfer against local test servers. Requests with bad names, hosts, ports, checksums
 * or types are refused before any connection is made. Transfers whose server goes silent are
 * stopped either by Abort from another thread or by the no-progress bound, and each must end
 * within a fixed time. Progress reports are counted against time. Logs and results are searched to
 * make sure they carry no login or password. The servers and requests come from the shared test
 * helpers.
 */
#include "net/curltransfer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <mutex>
#include <thread>

#include "common/logcategories.h"
#include "net/servedfiles.h"

namespace qvl::net {
namespace {

using Clock = std::chrono::steady_clock;
using test::LeftAt;
using test::PrintTo;

// Wall time since start in fractional seconds, on the steady clock so that clock changes do not
// affect it.
double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A file whose server sends its first 1000 bytes and then nothing.
TransferRequest StallingRequest(const std::string& type, const test::TempDir& local) {
    // An FTP request names its file "stall.qvm"; an HTTP request takes the stalling behaviour from
    // its directory.
    return type == "ftp" ? test::FtpRequest("", local, "stall.qvm")
                         : test::HttpRequest("stall/pub/", local);
}

// Names and fields from a catalogue that must not reach a connection: each
// is refused before any (port 1 would answer with a connection error).
struct RefusalCase {
    // Also the test's name, given by the name generator passed to INSTANTIATE_TEST_SUITE_P.
    const char* name;
    std::string type;
    std::string host;
    std::string file;
    std::string directory;
    std::string port;
    std::string sha256;
    std::string why;  // a part of the message
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, ComeBeforeAnyConnection) {
    const RefusalCase& c = GetParam();
    const test::TempDir local;
    TransferRequest request;
    request.type = c.type;
    request.host = c.host;
    request.port = c.port;
    request.directory = c.directory;
    request.remoteFile = c.file;
    request.localFile = local.Path() + "target";
    request.sha256 = c.sha256;

    // No progress callback is passed, since a refused request should never start moving.
    const TransferResult result = CurlTransfer().Fetch(request, nullptr);

    EXPECT_FALSE(result.success);
    // The error is reported in the field for the request's type, FTP or HTTP.
    const std::string& error = c.type == "ftp" ? result.ftpError : result.httpError;
    EXPECT_NE(error.find(c.why), std::string::npos) << error;
    // The job text must not contain a line break, even when a field held CR or LF.
    EXPECT_EQ(result.job.find_first_of("\r\n"), std::string::npos) << result.job;
    // A refusal leaves no file behind at the local path.
    EXPECT_FALSE(LeftAt(request.localFile));
}

// HTTP hosts carry port 1 and FTP requests use port "1", so anything that got as far as connecting
// would fail with a connection error instead of the expected refusal message.
INSTANTIATE_TEST_SUITE_P(
    Net, Refusals,
    testing::Values(
        RefusalCase{"ParentFolder", "http", "127.0.0.1:1", "../mod.qvm", "", "", "",
                    "plain file name"},
        RefusalCase{"Dots", "http", "127.0.0.1:1", "..", "", "", "", "plain file name"},
        RefusalCase{"Subfolder", "ftp", "127.0.0.1", "pub/mod.qvm", "pub/", "1", "",
                    "plain file name"},
        RefusalCase{"Backslash", "http", "127.0.0.1:1", "a\\mod.qvm", "", "", "",
                    "plain file name"},
        RefusalCase{"Empty", "ftp", "127.0.0.1", "", "pub/", "1", "", "plain file name"},
        RefusalCase{"ForgedCommand", "ftp", "127.0.0.1", "mod.qvm\r\nDELE x", "pub/", "1", "",
                    "plain file name"},
        RefusalCase{"CommandInDirectory", "ftp", "127.0.0.1", "mod.qvm", "pub\r\nDELE x/", "1", "",
                    "control characters"},
        RefusalCase{"HostWithCredentials", "http", "someone@127.0.0.1:1", "mod.qvm", "", "", "",
                    "server address"},
        RefusalCase{"HostWithPath", "http", "127.0.0.1:1/x?", "mod.qvm", "", "", "",
                    "server address"},
        RefusalCase{"PortNotANumber", "ftp", "127.0.0.1", "mod.qvm", "pub/", "21x", "",
                    "server address"},
        RefusalCase{"ChecksumNotHex", "http", "127.0.0.1:1", "mod.qvm", "", "", "abc", "SHA-256"},
        RefusalCase{"UnknownType", "gopher", "127.0.0.1:1", "mod.qvm", "", "", "",
                    "Unknown server type"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A transfer whose server goes silent: stopped by Abort from another thread,
// or by the bound. An aborted web request stops the caller's run; an FTP
// file just fails, and keeps what came for a later resume.
struct StopCase {
    const char* name;
    std::string type;
    bool abort;
    std::string httpError;
    std::string job;
};

class Stops : public testing::TestWithParam<StopCase> {};

TEST_P(Stops, EndTheTransferPromptly) {
    const StopCase& c = GetParam();
    const test::TempDir local;
    const TransferRequest request = StallingRequest(c.type, local);
    // With abort set, the bound is 30 s so that only Abort can end the transfer in time; without
    // it, the 1 s bound alone must end it.
    CurlTransfer transfer(c.abort ? std::chrono::seconds(30) : std::chrono::seconds(1));
    // The promise is fulfilled on the first progress report, so the clock starts only once bytes
    // are flowing.
    std::promise<void> moving;
    std::once_flag once;
    auto running = std::async(std::launch::async, [&] {
        return transfer.Fetch(request, [&](const TransferProgress&) {
            // call_once is needed because the callback runs many times, and a second set_value on
            // the promise would throw.
            std::call_once(once, [&] { moving.set_value(); });
        });
    });
    // Waits up to 10 s for the first report; a transfer that never moves fails here instead of
    // hanging at get().
    ASSERT_EQ(moving.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    const auto start = Clock::now();
    if (c.abort) {
        transfer.Abort();
    }

    const TransferResult result = running.get();

    // Abort must end the transfer within 0.5 s; the 1 s bound is allowed up to 2.5 s.
    EXPECT_LT(SecondsSince(start), c.abort ? 0.5 : 2.5);
    EXPECT_FALSE(result.success);
    EXPECT_EQ(result.job, c.job);
    EXPECT_EQ(result.httpError, c.httpError);
    EXPECT_EQ(result.ftpError, "");
    // Both types keep the 1000 bytes that arrived, ready for a later resume.
    EXPECT_EQ(test::ReadFile(request.localFile), test::ServedContent().substr(0, 1000));
}

INSTANTIATE_TEST_SUITE_P(
    Net, Stops,
    testing::Values(
        StopCase{"HttpAborted", "http", true, "Download aborted.", "mod.qvm download error."},
        StopCase{"FtpAborted", "ftp", true, "", "stall.qvm download failed."},
        StopCase{"HttpStalled", "http", false, "No progress for 1 s; the transfer was given up.",
                 "mod.qvm download error."},
        StopCase{"FtpStalled", "ftp", false, "", "stall.qvm download failed."}),
    [](const testing::TestParamInfo<StopCase>& info) { return info.param.name; });

// MakeFileTransfer's default bound is checked as a window: more than 15 s and less than 17 s, with
// the message naming 15 s.
TEST(NoProgressBound, IsFifteenSecondsUnlessGiven) {
    const test::TempDir local;
    const auto start = Clock::now();

    const TransferResult result =
        MakeFileTransfer()->Fetch(StallingRequest("http", local), nullptr);

    EXPECT_EQ(result.httpError, "No progress for 15 s; the transfer was given up.");
    EXPECT_GT(SecondsSince(start), 15.0);
    EXPECT_LT(SecondsSince(start), 17.0);
}

// The server sends the file in a hundred pieces over about a second.
TEST(Progress, ComesAtMostThirtyTimesASecondAndEndsAtTheTotal) {
    const test::TempDir local;
    const TransferRequest request = test::HttpRequest("slow/pub/", local);
    std::vector<TransferProgress> reports;
    const auto start = Clock::now();

    const TransferResult result = CurlTransfer().Fetch(
        request, [&reports](const TransferProgress& p) { reports.push_back(p); });

    ASSERT_TRUE(result.success) << result.httpError;
    // At most 30 reports per elapsed second, plus 2 for the first and last reports.
    EXPECT_LE(reports.size(), SecondsSince(start) * 30 + 2);
    ASSERT_GE(reports.size(), 3U);
    // Bytes received grow with every report, and elapsed time never goes back.
    for (std::size_t i = 1; i < reports.size(); ++i) {
        EXPECT_GT(reports[i].bytesSoFar, reports[i - 1].bytesSoFar);
        EXPECT_GE(reports[i].elapsedMs, reports[i - 1].elapsedMs);
    }
    EXPECT_EQ(reports.back().bytesSoFar, 5000);
    EXPECT_EQ(reports.back().total, 5000);
    EXPECT_EQ(reports.back().job, "Downloading mod.qvm from " + request.host + " (HTTP)...");
}

// Neither log lines nor results name the login or the password, whether the
// transfer works or the server turns it down.
TEST(Secrets, StayOutOfLogsAndMessages) {
    std::vector<std::string> lines;
    std::mutex guard;
    // The sink is set before the category is enabled; the mutex keeps appends to lines one at a
    // time.
    LogCategory::SetSink([&](const LogCategory&, std::string_view line) {
        const std::lock_guard lock(guard);
        lines.emplace_back(line);
    });
    NetLog().SetEnabled(true);
    const test::TempDir local;
    std::vector<TransferResult> results;
    // Four transfers: HTTP and FTP, each with the right password and a wrong one.
    for (const std::string type : {"http", "ftp"}) {
        for (const std::string password : {"secret", "WrongPass42"}) {
            TransferRequest request =
                type == "ftp" ? test::FtpRequest("", local) : test::HttpRequest("auth/pub/", local);
            request.password = password;
            // The failing case uses a distinctive login as well, so a login that leaked could be
            // found by the search below.
            request.login = password == "secret" ? "user" : "SomeLogin42";
            results.push_back(CurlTransfer().Fetch(request, nullptr));
        }
    }
    // The category is switched off and the sink removed before checking, since the sink holds a
    // reference to the local vector.
    NetLog().SetEnabled(false);
    LogCategory::SetSink(nullptr);

    // At least one line must have been logged, or the search below would prove nothing.
    ASSERT_FALSE(lines.empty());
    for (const TransferResult& result : results) {
        // Results' texts are searched along with the log lines.
        lines.insert(lines.end(), {result.job, result.httpError, result.ftpError});
    }
    for (const std::string& line : lines) {
        for (const char* secret : {"secret", "WrongPass42", "SomeLogin42"}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
}

}  // namespace
}  // namespace qvl::net
