#include "recordspool.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace qvl {
namespace {

// Bytes that stay in memory, bytes that go to the temporary file, and the
// change from one to the other, all come back in the order they came.
TEST(RecordSpoolTest, GivesBackEverythingInOrderWhereverItWasKept) {
    for (const std::size_t limit : {std::size_t{1000}, std::size_t{10}, std::size_t{0}}) {
        SCOPED_TRACE(limit);
        RecordSpool spool(limit);
        std::string expected;
        for (int i = 0; i < 50; ++i) {
            const std::string piece(static_cast<std::size_t>(i % 7),
                                    static_cast<char>('a' + i % 26));
            spool.Append(piece);
            expected += piece;
        }
        std::ostringstream out;
        spool.WriteTo(out);
        EXPECT_EQ(out.str(), expected);
        EXPECT_EQ(spool.Size(), expected.size());
    }
}

}  // namespace
}  // namespace qvl
