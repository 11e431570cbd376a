/*
 * Tests TGameInfo, which reports this system's counterparts of the usual game folders and machine
 * figures. The folders are checked against the root of an IsolatedHome, and the figures against
 * ranges or sysconf, since exact values vary from machine to machine.
 */
#include "setup/tgameinfo.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/isolatedhome.h"

namespace qvl::test {
namespace {

TEST(TGameInfo, FoldersAreThisSystemsCounterpartsWithoutTrailingSlash) {
    IsolatedHome home;
    const TGameInfo info;
    EXPECT_EQ(info.WinDir(), home.Root() + "/data/quorvel98");
    EXPECT_EQ(info.DeskDir(), home.Root() + "/home/Desktop");
    EXPECT_EQ(info.MenuDir(), home.Root() + "/data/applications");
    EXPECT_EQ(info.MenuProgDir(), info.MenuDir());
    // The programs folder depends on the effective user: /opt for root, and a folder under the
    // home for anyone else.
    EXPECT_EQ(info.ProgDir(), ::geteuid() == 0 ? "/opt" : home.Root() + "/home/.local/opt");
    EXPECT_FALSE(info.ComputerName().empty());
    EXPECT_FALSE(info.UserName().empty());
    EXPECT_EQ(info.OSPlatform(), "Linux");
    EXPECT_NE(info.OSVersion().find(" ("), std::string::npos);
}

TEST(TGameInfo, FiguresComeFromTheSystem) {
    IsolatedHome home;
    // DISPLAY is unset, so the display resolution and colour depth come back empty.
    home.Set("DISPLAY", std::nullopt);
    const TGameInfo info;
    EXPECT_GT(info.dwTotalPhys(), 0u);
    EXPECT_LE(info.dwAvailPhys(), info.dwTotalPhys());
    EXPECT_LE(info.dwMemoryLoad(), 100u);
    EXPECT_LE(info.dwAvailVirtual(), info.dwTotalVirtual());
    EXPECT_EQ(info.PageSize(), static_cast<std::uint32_t>(::sysconf(_SC_PAGESIZE)));
    EXPECT_GE(info.NumberOfProcessors(), 1u);
    EXPECT_NE(info.ActiveProcessorMask(), 0u);
    // Without an X server there is no display mode to tell.
    EXPECT_EQ(info.DispResu(), "");
    EXPECT_EQ(info.BitsPixel(), "");
    const auto properties = info.Properties();
    // Properties returns 28 name/value pairs in a fixed order, from ComputerName to
    // AllocationGranularity.
    ASSERT_EQ(properties.size(), 28u);
    EXPECT_EQ(properties.front().first, "ComputerName");
    EXPECT_EQ(properties.back().first, "AllocationGranularity");
}

}  // namespace
}  // namespace qvl::test
