#include "viewer/archive/archiveworker.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QThread>
#include <optional>
#include <stdexcept>

#include "support/guienvironment.h"

namespace qvl {
namespace {

const auto* const kApp =
    ::testing::AddGlobalTestEnvironment(new test::GuiEnvironment<QCoreApplication>);

// A job runs off the calling thread; what it throws stays on its thread and
// comes back as a failure with the error's text. What the answer throws is
// reported too, and leaves no slot by a throw.
TEST(ArchiveWorker, RunsAJobOnItsOwnThreadAndTurnsAnExceptionIntoAFailure) {
    const struct {
        bool throws;
        bool thenThrows;
        bool ok;
        std::vector<std::string> reports;
    } cases[] = {
        {false, false, true, {}},
        {true, false, false, {"disk gone"}},
        {false, true, true, {"no window"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> reports;
        ArchiveWorker worker([&reports](const std::string& what) { reports.push_back(what); });
        QThread* jobThread = nullptr;
        std::optional<bool> result;
        QThread* resultThread = nullptr;
        worker.Start(
            [&] {
                jobThread = QThread::currentThread();
                if (c.throws) {
                    throw std::runtime_error("disk gone");
                }
                return true;
            },
            [&](bool ok) {
                result = ok;
                resultThread = QThread::currentThread();
                if (c.thenThrows) {
                    throw std::runtime_error("no window");
                }
            });
        EXPECT_TRUE(worker.Busy());
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, 10000)) << c.throws;
        EXPECT_FALSE(worker.Busy());
        EXPECT_EQ(*result, c.ok);
        EXPECT_EQ(reports, c.reports);
        EXPECT_NE(jobThread, QThread::currentThread());
        EXPECT_EQ(resultThread, QThread::currentThread());
    }
}

}  // namespace
}  // namespace qvl
