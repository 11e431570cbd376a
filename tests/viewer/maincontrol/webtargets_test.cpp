// The web commands' addresses for every target in both languages, and a
// system name that must not add parameters to the query; the patch download
// page with a file field that must not either.
#include "viewer/maincontrol/webtargets.h"

#include <gtest/gtest.h>

namespace qvl {
namespace {

// One row of the table: the target, the language name, the system name and the exact address
// expected back.
struct AddressCase {
    WebTarget target;
    const char* language;
    const char* system;
    const char* expected;
};

// Parameterized, so each row runs as its own test and a failure names that row.
class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, ComposesTheAddress) {
    const AddressCase& c = GetParam();
    // Every field is set with a distinct value, so a target that takes the wrong field gives a
    // visibly wrong address.
    MakerAddresses addresses;
    addresses.cgiServer = "http://cgi.test";
    addresses.webSite = "http://www.test/";
    addresses.contactMail = "mailto:me@test";
    addresses.patchesSite = "http://patches.test/list";
    EXPECT_EQ(WebAddress(c.target, addresses, c.language, c.system), c.expected);
}

// Each row shows a rule of the address: only "Deutsch" with a capital D gives lang=ger, and any
// other name, "deutsch" included, gives eng. The system is lowercased and percent-encoded, so
// "Game Boy & Co" becomes game%20boy%20%26%20co, and "x&cap=old#" cannot end the query or add a
// second cap. PatchesDownload always asks for sys=pc, whatever the system. HomePage, ContactMail
// and PatchesList return their field as it stands.
INSTANTIATE_TEST_SUITE_P(
    Targets, WebAddressTest,
    ::testing::Values(
        AddressCase{WebTarget::NewsPages, "English", "PC",
                    "http://cgi.test/cgi-bin/dn.cgi?lang=eng"},
        AddressCase{WebTarget::NewsPages, "Deutsch", "PC",
                    "http://cgi.test/cgi-bin/dn.cgi?lang=ger"},
        AddressCase{WebTarget::NewsPages, "deutsch", "PC",
                    "http://cgi.test/cgi-bin/dn.cgi?lang=eng"},
        AddressCase{WebTarget::DownloadPage, "English", "PC",
                    "http://cgi.test/cgi-bin/disp.cgi?dl_e.dat"},
        AddressCase{WebTarget::DownloadPage, "Deutsch", "PC",
                    "http://cgi.test/cgi-bin/disp.cgi?dl_g.dat"},
        AddressCase{WebTarget::CheatsDatabase, "English", "PC",
                    "http://cgi.test/cgi-bin/dc.cgi?lang=eng&sys=pc&cap=new"},
        AddressCase{WebTarget::CheatsDatabase, "Deutsch", "PlayStation",
                    "http://cgi.test/cgi-bin/dc.cgi?lang=ger&sys=playstation&cap=new"},
        AddressCase{WebTarget::CheatsDatabase, "English", "Game Boy & Co",
                    "http://cgi.test/cgi-bin/dc.cgi?lang=eng&sys=game%20boy%20%26%20co&cap=new"},
        AddressCase{WebTarget::CheatsDatabase, "English", "x&cap=old#",
                    "http://cgi.test/cgi-bin/dc.cgi?lang=eng&sys=x%26cap%3Dold%23&cap=new"},
        AddressCase{WebTarget::PatchesDownload, "Deutsch", "Nintendo 64",
                    "http://cgi.test/cgi-bin/dp.cgi?sys=pc&lang=ger&sort=date&count=25"},
        AddressCase{WebTarget::PatchesDownload, "English", "PC",
                    "http://cgi.test/cgi-bin/dp.cgi?sys=pc&lang=eng&sort=date&count=25"},
        AddressCase{WebTarget::HomePage, "Deutsch", "PC", "http://www.test/"},
        AddressCase{WebTarget::ContactMail, "English", "PC", "mailto:me@test"},
        AddressCase{WebTarget::PatchesList, "English", "PC", "http://patches.test/list"}));

// One row for the patch download address, which takes a file name beside the language and the
// system.
struct PatchAddressCase {
    const char* language;
    const char* system;
    const char* file;
    const char* expected;
};

class PatchAddressTest : public ::testing::TestWithParam<PatchAddressCase> {};

// The file field comes from a module: it must not end the query or add a
// parameter.
TEST_P(PatchAddressTest, EncodesTheFileField) {
    const PatchAddressCase& c = GetParam();
    MakerAddresses addresses;
    // Only cgiServer is set, because every expected address below is built from it alone.
    addresses.cgiServer = "http://cgi.test";
    EXPECT_EQ(PatchDownloadAddress(addresses, c.language, c.system, c.file), c.expected);
}

// The third row shows that &, =, #, space and + in the file name are all encoded, so "a&admin=1#x
// y+z.zip" becomes a%26admin%3D1%23x%20y%2Bz.zip. Letters, digits and dots pass through unchanged.
INSTANTIATE_TEST_SUITE_P(
    Files, PatchAddressTest,
    ::testing::Values(
        PatchAddressCase{"English", "PC", "q2pt320.zip",
                         "http://cgi.test/cgi-bin/dlp.cgi?lang=eng&sys=pc&file=q2pt320.zip"},
        PatchAddressCase{
            "Deutsch", "Game Boy", "s2gold151.zip",
            "http://cgi.test/cgi-bin/dlp.cgi?lang=ger&sys=game%20boy&file=s2gold151.zip"},
        PatchAddressCase{
            "English", "PC", "a&admin=1#x y+z.zip",
            "http://cgi.test/cgi-bin/dlp.cgi?lang=eng&sys=pc&file=a%26admin%3D1%23x%20y%2Bz.zip"}));

}  // namespace
}  // namespace qvl
