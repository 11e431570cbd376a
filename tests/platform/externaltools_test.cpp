// The calculator is the first of the usual ones found on PATH; relative PATH
// entries and files that cannot run are passed over.
#include "platform/externaltools.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/tempdir.h"

namespace qvl {
namespace {

namespace fs = std::filesystem;

void Program(const std::string& file, bool executable) {
    fs::create_directories(fs::path(file).parent_path());
    std::ofstream(file) << "#!/bin/sh\n";
    fs::permissions(file, executable ? fs::perms::owner_all : fs::perms::owner_read);
}

TEST(ExternalToolsTest, FindsTheFirstUsualCalculatorOnThePath) {
    test::TempDir dir;
    const std::string a = dir.Path() + "a";
    const std::string b = dir.Path() + "b";
    Program(a + "/xcalc", true);
    Program(b + "/kcalc", true);
    Program(a + "/galculator", false);
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {a + ":" + b, b + "/kcalc"},  // kcalc is preferred to xcalc
        {a, a + "/xcalc"},            // galculator cannot run
        {"", ""},
        {"a:b", ""},  // relative entries are never searched
        {dir.Path() + "none", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindCalculator(c.path), c.expected) << c.path;
    }
}

}  // namespace
}  // namespace qvl
