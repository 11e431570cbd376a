/*
 * Checks the path helpers. Joining a folder and a name gives exactly one slash between them, and
 * backslashes become forward slashes. A name is found in a real temporary folder whatever its
 * letter case, and the name comes back as it is stored on disk; a missing name or folder, a name
 * that climbs out of the folder, or an empty name finds nothing.
 */
#include "common/paths.h"

#include <gtest/gtest.h>

#include "support/tempdir.h"

namespace qvl {
namespace {

TEST(Paths, JoinsWithOneSeparator) {
    EXPECT_EQ(JoinPath("/a/b/", "c.qvm"), "/a/b/c.qvm");
    EXPECT_EQ(JoinPath("/a/b", "c.qvm"), "/a/b/c.qvm");
    // A leading slash on the name is dropped rather than taken as a new root.
    EXPECT_EQ(JoinPath("/a/", "/c"), "/a/c");
    EXPECT_EQ(WithTrailingSlash("x"), "x/");
    EXPECT_EQ(WithTrailingSlash("x/"), "x/");
    EXPECT_EQ(NormaliseSeparators("GAME\\sub\\a.txt"), "GAME/sub/a.txt");
}

TEST(Paths, FindsFileNamesWithoutRegardToCase) {
    const test::TempDir dir;
    dir.Write("SYSTEMS.QVM", "x");
    dir.Write("genind.qvm", "x");
    // The result is the stored spelling, not the spelling that was asked for.
    EXPECT_EQ(FindFileNoCase(dir.Path(), "systems.qvm"), "SYSTEMS.QVM");
    EXPECT_EQ(FindFileNoCase(dir.Path(), "GenInd.QVM"), "genind.qvm");
    EXPECT_EQ(FindFileNoCase(dir.Path(), "genind.qvm"), "genind.qvm");
    EXPECT_EQ(FindFileNoCase(dir.Path(), "missing.qvm"), std::nullopt);
    // Each of these finds nothing: a folder that does not exist, a name that leaves the folder,
    // and an empty name.
    EXPECT_EQ(FindFileNoCase(dir.Path() + "nofolder/", "genind.qvm"), std::nullopt);
    EXPECT_EQ(FindFileNoCase(dir.Path(), "../genind.qvm"), std::nullopt);
    EXPECT_EQ(FindFileNoCase(dir.Path(), ""), std::nullopt);
}

}  // namespace
}  // namespace qvl
