/*
 * Tests HTTP downloads through CurlTransfer against local test servers chosen by the request's
 * directory. The first table checks success, job text, total, error and how much of the file is
 * kept for lengths, errors, login, checksums and redirects. Further tests check where the file may
 * be written, the request line and headers the server sees, proxy use, and that a certificate no
 * one vouches for is refused.
 */
#include "net/httpdownload.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "net/curltransfer.h"
#include "net/servedfiles.h"

namespace qvl::net {
namespace {

using test::HttpServer;
using test::LeftAt;
using test::PrintTo;
using test::ServedContent;

// A marker meaning that any non-empty error text is accepted.
constexpr const char* kAnyError = "*";

struct HttpCase {
    const char* name;
    std::string directory;
    std::string login;
    std::string password;
    std::string sha256;
    bool success;
    std::int64_t total;
    std::string httpError;            // exact, kAnyError for any, empty for none
    std::optional<std::size_t> kept;  // bytes of the content left, nullopt: no file
};

class HttpCases : public testing::TestWithParam<HttpCase> {};

TEST_P(HttpCases, EndAsTheServerAnswers) {
    const HttpCase& c = GetParam();
    const test::TempDir local;
    TransferRequest request = test::HttpRequest(c.directory, local);
    request.login = c.login;
    request.password = c.password;
    request.sha256 = c.sha256;

    const TransferResult result = CurlTransfer().Fetch(request, nullptr);

    EXPECT_EQ(result.success, c.success);
    // Every failure, whatever its cause, has the same job text.
    EXPECT_EQ(result.job, c.success ? "Successfully downloaded mod.qvm from " + request.host +
                                          " (" + std::to_string(c.total) + " bytes)."
                                    : "mod.qvm download error.");
    // With any-error cases, neither the exact error nor the total is compared.
    if (c.httpError == kAnyError) {
        EXPECT_NE(result.httpError, "");
    } else {
        EXPECT_EQ(result.httpError, c.httpError);
        EXPECT_EQ(result.total, c.total);
    }
    EXPECT_EQ(result.ftpError, "");
    const auto left = LeftAt(request.localFile);
    ASSERT_EQ(left.has_value(), c.kept.has_value());
    if (left) {
        EXPECT_EQ(*left, ServedContent().substr(0, *c.kept));
    }
}

// A well-formed digest of 64 zeros that does not match the served file.
const std::string kWrongSha(64, '0');

// Traced cases: a body of 2500 bytes against an announced 5000 is kept but is not a success; a
// body sent with no length gives total -1 and is kept whole but is not a success; an announced 0
// with an empty body succeeds; an error page's reason phrase becomes the error; a redirect to a
// local file fails and leaves nothing.
INSTANTIATE_TEST_SUITE_P(
    Http, HttpCases,
    testing::Values(
        HttpCase{"RightLength", "files/pub/", "", "", "", true, 5000, "", 5000},
        HttpCase{"ShortBodyKeptForNextTime", "short/pub/", "", "", "", false, 5000, "", 2500},
        HttpCase{"NoLengthIsNoSuccess", "nolength/pub/", "", "", "", false, -1, "", 5000},
        HttpCase{"AnnouncedZeroAndEmpty", "zero/pub/", "", "", "", true, 0, "", 0},
        HttpCase{"NotFoundWithTheServersPhrase", "missing/pub/", "", "", "", false, 0,
                 "No Such Module", std::nullopt},
        HttpCase{"ServerErrorWithTheServersPhrase", "broken/pub/", "", "", "", false, 0,
                 "Server Fell Over", std::nullopt},
        HttpCase{"BasicAuthorization", "auth/pub/", "user", "secret", "", true, 5000, "", 5000},
        HttpCase{"WrongPassword", "auth/pub/", "user", "nope", "", false, 0, "Who Are You",
                 std::nullopt},
        HttpCase{"NoLoginWhereOneIsWanted", "auth/pub/", "", "", "", false, 0, "Who Are You",
                 std::nullopt},
        HttpCase{"ChecksumMatches", "files/pub/", "", "", test::kServedSha256, true, 5000, "",
                 5000},
        HttpCase{"ChecksumInCapitals", "files/pub/", "", "",
                 "34398B85297BF7D9DFB59B8D511D8BBB44AB23E891570E4395E7871475FC8AFB", true, 5000, "",
                 5000},
        HttpCase{"ChecksumDiffersFileRemoved", "files/pub/", "", "", kWrongSha, false, 5000, "",
                 std::nullopt},
        HttpCase{"RedirectFollowed", "moved/pub/", "", "", "", true, 5000, "", 5000},
        HttpCase{"RedirectToALocalFileRefused", "tofile/pub/", "", "", "", false, 0, kAnyError,
                 std::nullopt}),
    [](const testing::TestParamInfo<HttpCase>& info) { return info.param.name; });

// The file is written only at its own path: one missing folder above it is
// made, as the download folder may be new, but nothing deeper, and a link
// planted in its place is not followed.
struct PlaceCase {
    const char* name;
    std::string localName;  // below the test's folder
    bool plantLink;
    bool success;
};

class LocalPlaces : public testing::TestWithParam<PlaceCase> {};

TEST_P(LocalPlaces, TakeTheFileOnlyWhereTheRequestSays) {
    const PlaceCase& c = GetParam();
    const test::TempDir local;
    // A file outside the target, which must stay "untouched" in every case.
    const std::string elsewhere = local.Write("elsewhere", "untouched");
    TransferRequest request = test::HttpRequest("files/pub/", local);
    request.localFile = local.Path() + c.localName;
    if (c.plantLink) {
        // The link sits at the target path itself and points to the other file.
        std::filesystem::create_symlink(elsewhere, request.localFile);
    }

    const TransferResult result = CurlTransfer().Fetch(request, nullptr);

    EXPECT_EQ(result.success, c.success);
    EXPECT_EQ(test::ReadFile(elsewhere), "untouched");
    if (c.success) {
        EXPECT_EQ(test::ReadFile(request.localFile), ServedContent());
    } else {
        // A refused place is reported as "Cannot write <path>: " followed by the reason.
        EXPECT_TRUE(result.httpError.starts_with("Cannot write " + request.localFile + ": "))
            << result.httpError;
    }
}

// "downloads/" is one missing level, so it is made; "a/b/" is two, so the write fails.
INSTANTIATE_TEST_SUITE_P(
    Http, LocalPlaces,
    testing::Values(PlaceCase{"NewDownloadFolderMade", "downloads/mod.qvm", false, true},
                    PlaceCase{"OnlyOneLevelMade", "a/b/mod.qvm", false, false},
                    PlaceCase{"PlantedLinkNotFollowed", "mod.qvm", true, false}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return info.param.name; });

// What the server sees of a request: the request line and the headers.
struct EchoCase {
    const char* name;
    bool viaProxy;
    std::string requestLine;
};

class HttpRequestLines : public testing::TestWithParam<EchoCase> {};

TEST_P(HttpRequestLines, CarryTheHeadersAndUseOnlyTheGivenProxy) {
    const EchoCase& c = GetParam();
    const test::TempDir local;
    // A proxy in the environment must not be taken when the settings name none.
    ::setenv("http_proxy", "127.0.0.1:1", 1);
    TransferRequest request = test::HttpRequest("echo/pub/", local);
    if (c.viaProxy) {
        // The proxy takes the test server's address and the host becomes a reserved name that
        // never resolves, so success shows the request went through the proxy.
        request.proxy = request.host;
        request.host = "updates.invalid";
    }

    const TransferResult result = CurlTransfer().Fetch(request, nullptr);
    ::unsetenv("http_proxy");

    ASSERT_TRUE(result.success) << result.httpError;
    const std::string seen = test::ReadFile(request.localFile);
    // The echo server returns the request as the file. The request line ends in CRLF, and through
    // a proxy it carries the absolute URL.
    EXPECT_TRUE(seen.starts_with(c.requestLine + "\r\n")) << seen;
    EXPECT_NE(seen.find("\nUser-Agent: Mozilla/3.0 (compatible)\n"), std::string::npos) << seen;
    EXPECT_NE(seen.find("\nAccept: image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, */*\n"),
              std::string::npos)
        << seen;
}

INSTANTIATE_TEST_SUITE_P(
    Http, HttpRequestLines,
    testing::Values(EchoCase{"Direct", false, "GET /echo/pub/mod.qvm HTTP/1.1"},
                    EchoCase{"ThroughTheProxy", true,
                             "GET http://updates.invalid/echo/pub/mod.qvm HTTP/1.1"}),
    [](const testing::TestParamInfo<EchoCase>& info) { return info.param.name; });

// A server whose certificate nobody vouches for is refused, whether the row
// says "https" or the host carries the scheme; neither can be talked down to
// plain HTTP by the other.
TEST(HttpsDownload, RefusesAnUntrustedCertificate) {
    const test::TempDir keys;
    const std::string command =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1"
        " -nodes -days 1 -subj /CN=127.0.0.1 -keyout " +
        keys.Path() + "key.pem -out " + keys.Path() + "cert.pem 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    test::TestServer server({QVL_TEST_PYTHON, QVL_TEST_SERVERS "/httpserver.py",
                             test::ServedRoot().Path(), "--tls", keys.Path() + "cert.pem",
                             keys.Path() + "key.pem"});
    for (const auto& [type, host] : {std::pair<std::string, std::string>{"https", server.Address()},
                                     {"http", "https://" + server.Address()},
                                     {"https", "http://" + server.Address()}}) {
        const test::TempDir local;
        TransferRequest request = test::HttpRequest("files/pub/", local);
        request.type = type;
        request.host = host;

        const TransferResult result = CurlTransfer().Fetch(request, nullptr);

        EXPECT_FALSE(result.success) << host;
        EXPECT_NE(result.httpError.find("certificate"), std::string::npos) << result.httpError;
        EXPECT_FALSE(LeftAt(request.localFile)) << host;
    }
}

}  // namespace
}  // namespace qvl::net
