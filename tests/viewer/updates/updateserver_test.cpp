/*
 * Checks how the server setting becomes a request for the update catalogue, and when the proxy
 * setting is passed on.
 */
#include "viewer/updates/updateserver.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qvl {
namespace {

// A setting without a scheme gets http. A trailing "/" is dropped from the host, and any path is
// put in front of "pub/qvl98/". The remote file name is taken from the local path.
TEST(CatalogueRequest, TheSettingGivesSchemeHostAndFolder) {
    const struct {
        const char* setting;
        const char* type;
        const char* host;
        const char* directory;
    } cases[] = {
        {"update.example.com", "http", "update.example.com", "pub/qvl98/"},
        {"http://127.0.0.1:8080", "http", "127.0.0.1:8080", "pub/qvl98/"},
        {"http://127.0.0.1:8080/", "http", "127.0.0.1:8080", "pub/qvl98/"},
        {"https://mirror.example/qvl/", "https", "mirror.example", "qvl/pub/qvl98/"},
    };
    for (const auto& c : cases) {
        const net::TransferRequest r = CatalogueRequest(c.setting, "/tmp/x/update.ini", "p:1");
        EXPECT_EQ(r.type, c.type) << c.setting;
        EXPECT_EQ(r.host, c.host) << c.setting;
        EXPECT_EQ(r.directory, c.directory) << c.setting;
        EXPECT_EQ(r.remoteFile, "update.ini");
        EXPECT_EQ(r.localFile, "/tmp/x/update.ini");
        EXPECT_EQ(r.proxy, "p:1");
        EXPECT_FALSE(r.resume);
    }
    // Only http and https are accepted. Any other scheme throws std::invalid_argument.
    for (const char* other : {"ftp://update.example.com", "file:///etc", "gopher://x"}) {
        EXPECT_THROW(CatalogueRequest(other, "u", ""), std::invalid_argument) << other;
    }
}

// The proxy is "address:port", and it is empty until useproxy is set.
TEST(CatalogueRequest, ProxyOnlyWhenSwitchedOn) {
    Settings settings;
    settings.proxyadr = "proxy.lan";
    settings.proxyport = "3128";
    EXPECT_EQ(TransferProxy(settings), "");
    settings.useproxy = true;
    EXPECT_EQ(TransferProxy(settings), "proxy.lan:3128");
}

}  // namespace
}  // namespace qvl
