/*
 * Tests FTP downloads through CurlTransfer against a local FTP server whose behaviour is set by
 * option strings. Each case fetches a file and checks the outcome's job text, total, error,
 * whether passive mode was retried, and how much of the file is left. It also reads the server's
 * log of received commands to check their order and which commands never came. A second table
 * covers resuming from a local file that is partial, complete, too long or missing.
 */
#include "net/ftpdownload.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <sstream>

#include "net/curltransfer.h"
#include "net/servedfiles.h"

namespace qvl::net {
namespace {

using test::FtpCommands;
using test::FtpRequest;
using test::LeftAt;
using test::PrintTo;
using test::ServedContent;

// The three job-text shapes an FTP fetch can end with.
enum class Job { Success, Error, Failed };

// The exact job text expected for an outcome; total is used only when the outcome is Success.
std::string JobText(Job job, const TransferRequest& request, std::int64_t total) {
    switch (job) {
        case Job::Success:
            return "Successfully downloaded " + request.remoteFile + " from " + request.host +
                   " (" + std::to_string(total) + " bytes).";
        case Job::Error:
            return request.remoteFile + " download error.";
        case Job::Failed:
            return request.remoteFile + " download failed.";
    }
    // Reached only for a value outside the enum.
    return {};
}

// Whether `wanted` occurs in `commands` in this order, others between.
bool InOrder(const std::vector<std::string>& commands, const std::vector<std::string>& wanted) {
    // Matches wanted as a subsequence: each search starts just past the last match, so [USER,
    // PASS] matches "USER PASS" but [PASS, USER] does not.
    auto at = commands.begin();
    for (const std::string& command : wanted) {
        at = std::find(at, commands.end(), command);
        if (at == commands.end()) {
            return false;
        }
        ++at;
    }
    return true;
}

bool Has(const std::vector<std::string>& commands, const std::string& command) {
    return std::find(commands.begin(), commands.end(), command) != commands.end();
}

// Splits on whitespace; an empty text gives no words, which InOrder accepts.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream words(text);
    return {std::istream_iterator<std::string>(words), std::istream_iterator<std::string>()};
}

// The server got the commands `wanted` in this order, others between, and
// none of `never`.
void ExpectCommands(const std::string& options, const std::string& wanted,
                    const std::string& never) {
    // The commands the server running with these options has received since it was last cleared.
    const auto commands = FtpCommands(options);
    EXPECT_TRUE(InOrder(commands, Words(wanted))) << testing::PrintToString(commands);
    for (const std::string& command : Words(never)) {
        EXPECT_FALSE(Has(commands, command)) << command;
    }
}

struct FtpCase {
    const char* name;
    std::string options;  // of the server
    std::string directory;
    std::string file;
    std::string password;
    std::string sha256;
    Job job;
    std::int64_t total;
    bool ftpError;
    std::optional<std::size_t> kept;  // bytes of the content left, nullopt: no file
    bool retriedPassive;
    std::string commands;  // in this order, others between
    std::string never;
};

class FtpCases : public testing::TestWithParam<FtpCase> {};

TEST_P(FtpCases, EndAsTheServerAnswers) {
    const FtpCase& c = GetParam();
    const test::TempDir local;
    // The server's command log is cleared before the fetch, so it holds only this transfer's
    // commands.
    TransferRequest request = FtpRequest(c.options, local, c.file);
    request.directory = c.directory;
    request.password = c.password;
    request.sha256 = c.sha256;
    test::ClearFtpCommands(c.options);

    const TransferResult result = CurlTransfer().Fetch(request, nullptr);

    EXPECT_EQ(result.success, c.job == Job::Success);
    EXPECT_EQ(result.job, JobText(c.job, request, c.total));
    // The total is compared only when no FTP error is expected.
    EXPECT_EQ(result.total, c.ftpError ? result.total : c.total);
    EXPECT_EQ(result.ftpError.empty(), !c.ftpError) << result.ftpError;
    EXPECT_EQ(result.httpError, "");
    EXPECT_EQ(result.retriedPassive, c.retriedPassive);
    const auto left = LeftAt(request.localFile);
    ASSERT_EQ(left.has_value(), c.kept.has_value());
    if (left) {
        EXPECT_EQ(*left, ServedContent().substr(0, *c.kept));
    }
    ExpectCommands(c.options, c.commands, c.never);
}

// A well-formed digest of 64 hex digits that does not match the served file.
const std::string kWrongSha(64, 'f');

// Traced cases: a server that refuses PORT causes a new login and an EPSV retry; a missing SIZE
// answer or a wrong checksum removes the file; an empty directory is refused before USER is sent;
// a refused CWD fails with an FTP error; and a short file, announced as 5100 bytes but sent as
// 5000, is kept for a later resume.
INSTANTIATE_TEST_SUITE_P(
    Ftp, FtpCases,
    testing::Values(FtpCase{"ActiveMode", "", "pub/", "mod.qvm", "secret", "", Job::Success, 5000,
                            false, 5000, false, "USER PASS CWD PORT TYPE SIZE RETR QUIT",
                            "PASV EPSV REST"},
                    FtpCase{"ActiveRefusedPassiveOnce", "--no-active", "pub/", "mod.qvm", "secret",
                            "", Job::Success, 5000, false, 5000, true, "PORT USER EPSV RETR", ""},
                    FtpCase{"NoSizeDeletesTheFile", "--no-size", "pub/", "mod.qvm", "secret", "",
                            Job::Failed, 0, false, std::nullopt, false, "SIZE RETR", ""},
                    FtpCase{"LoginRefused", "", "pub/", "mod.qvm", "wrong", "", Job::Error, 0,
                            false, std::nullopt, false, "USER PASS", "CWD RETR"},
                    FtpCase{"NoDirectoryIsAClientError", "", "", "mod.qvm", "secret", "",
                            Job::Error, 0, true, std::nullopt, false, "", "USER"},
                    FtpCase{"DirectoryRefused", "", "nosuch/", "mod.qvm", "secret", "", Job::Failed,
                            0, true, std::nullopt, false, "CWD", "RETR"},
                    FtpCase{"ShortFileKeptForResume", "", "pub/", "short.qvm", "secret", "",
                            Job::Failed, 5100, false, 5000, false, "SIZE RETR", ""},
                    FtpCase{"MissingFileLeavesTheServerUsable", "", "pub/", "gone.qvm", "secret",
                            "", Job::Failed, 0, false, std::nullopt, false, "SIZE", ""},
                    FtpCase{"ChecksumMatches", "", "pub/", "mod.qvm", "secret", test::kServedSha256,
                            Job::Success, 5000, false, 5000, false, "RETR", ""},
                    FtpCase{"ChecksumDiffersFileRemoved", "", "pub/", "mod.qvm", "secret",
                            kWrongSha, Job::Failed, 5000, false, std::nullopt, false, "RETR", ""}),
    [](const testing::TestParamInfo<FtpCase>& info) { return info.param.name; });

struct ResumeCase {
    const char* name;
    // An existing comment covers this field, so the cases that follow depend on it.
    std::string before;  // the local file's bytes, or "-" for no file
    bool resume;
    bool success;
    std::string after;
    std::string commands;
    std::string never;
};

class FtpResume : public testing::TestWithParam<ResumeCase> {};

TEST_P(FtpResume, ContinuesOnlyWhatItShould) {
    const ResumeCase& c = GetParam();
    const test::TempDir local;
    TransferRequest request = FtpRequest("", local);
    if (c.before != "-") {
        // The local file is given its earlier bytes before the fetch.
        local.Write("mod.qvm", c.before);
    }
    request.resume = c.resume;
    test::ClearFtpCommands();
    // The last progress report the callback received.
    TransferProgress last;

    const TransferResult result =
        CurlTransfer().Fetch(request, [&last](const TransferProgress& p) { last = p; });

    EXPECT_EQ(result.success, c.success) << result.job;
    EXPECT_EQ(test::ReadFile(request.localFile), c.after);
    ExpectCommands("", c.commands, c.never);
    // Only checked when a RETR was sent and the fetch succeeded; a complete file sends no RETR and
    // so reports no progress.
    if (Has(FtpCommands(), "RETR") && c.success) {
        // The bar counts the bytes kept from before, toward the whole size.
        EXPECT_EQ(last.bytesSoFar, 5000);
        EXPECT_EQ(last.total, 5000);
    }
}

// The served file's bytes, used for partial and complete local files.
const std::string kContent = ServedContent();

// Traced cases: 2000 bytes with resume send REST and continue; the same bytes without resume, or
// 7000 unrelated bytes, are fetched again from the start with no REST; a complete file stops after
// SIZE; a file longer than the server's fails and stays as it was.
INSTANTIATE_TEST_SUITE_P(
    Ftp, FtpResume,
    testing::Values(
        ResumeCase{"PartialContinued", kContent.substr(0, 2000), true, true, kContent,
                   "SIZE REST RETR QUIT", ""},
        ResumeCase{"PartialFetchedAgainWithoutResume", kContent.substr(0, 2000), false, true,
                   kContent, "RETR", "REST"},
        ResumeCase{"OldBytesReplacedWithoutResume", std::string(7000, 'x'), false, true, kContent,
                   "RETR", "REST"},
        ResumeCase{"CompleteFileNeedsNothingMore", kContent, true, true, kContent, "SIZE", "RETR"},
        ResumeCase{"NoLocalFileFetchedWhole", "-", true, true, kContent, "RETR", "REST"},
        ResumeCase{"LongerThanTheServersFileFails", kContent + "junk", true, false,
                   kContent + "junk", "SIZE", "RETR"}),
    [](const testing::TestParamInfo<ResumeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace qvl::net
