#include "common/readonlyfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "common/ioerror.h"
#include "support/tempdir.h"

namespace qvl {
namespace {

std::size_t OpenDescriptors() {
    const auto fds = std::filesystem::directory_iterator("/proc/self/fd");
    return static_cast<std::size_t>(std::distance(begin(fds), end(fds)));
}

// Every way a file goes away closes its descriptor exactly once: a moved-from
// file closes nothing, a failed open keeps nothing.
TEST(ReadOnlyFile, EachDescriptorIsClosedOnceWhateverHappens) {
    const test::TempDir dir;
    const std::string a = dir.Write("a", "first");
    const std::string b = dir.Write("b", "second");
    const std::size_t before = OpenDescriptors();
    {
        ReadOnlyFile first(a);
        ReadOnlyFile moved(std::move(first));
        ReadOnlyFile second(b);
        second = std::move(moved);  // b's descriptor closes here
        EXPECT_EQ(OpenDescriptors(), before + 1);
        char bytes[5];
        second.ReadExactlyAt(0, bytes, sizeof bytes);
        EXPECT_EQ(std::string(bytes, sizeof bytes), "first");
        EXPECT_EQ(second.Path(), a);
        EXPECT_EQ(second.Size(), 5);
    }
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_THROW(ReadOnlyFile{dir.Path()}, IoError);  // a folder opens, then is refused
    EXPECT_THROW(ReadOnlyFile{dir.Path() + "missing"}, IoError);
    EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace qvl
