#include "viewer/app/singleinstance.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/isolatedhome.h"

namespace qvl {
namespace {

constexpr int kCopies = 6;
constexpr int kRounds = 20;

// A copy of the viewer's start: it waits until `start` closes, checks for
// another copy, writes 'f' (first) or 's' (second) to `results` and, as the
// first, stays to be found until it is killed.
[[noreturn]] void RunCopy(const QString& name, int start, int results) {
    int argc = 1;
    char program[] = "singleinstance_test";
    char* argv[] = {program, nullptr};
    QCoreApplication app(argc, argv);
    SingleInstance guard(name);
    char ignored;
    while (::read(start, &ignored, 1) > 0) {
    }
    const char result = guard.OtherInstanceRunning() ? 's' : 'f';
    if (::write(results, &result, 1) != 1) {
        ::_exit(1);
    }
    for (;;) {
        ::pause();
    }
}

// Starts kCopies copies at one moment and returns what each found.
std::string RaceCopies(const QString& name) {
    int start[2];
    int results[2];
    if (::pipe(start) != 0 || ::pipe(results) != 0) {
        ADD_FAILURE() << "no pipes";
        return {};
    }
    std::vector<pid_t> copies;
    for (int i = 0; i < kCopies; ++i) {
        const pid_t copy = ::fork();
        if (copy == 0) {
            ::close(start[1]);
            ::close(results[0]);
            RunCopy(name, start[0], results[1]);
        }
        copies.push_back(copy);
    }
    ::close(start[0]);
    ::close(results[1]);
    ::close(start[1]);  // off they go
    std::string found;
    char result;
    while (found.size() < copies.size() && ::read(results[0], &result, 1) == 1) {
        found += result;
    }
    ::close(results[0]);
    for (const pid_t copy : copies) {
        if (copy > 0) {
            ::kill(copy, SIGKILL);
            ::waitpid(copy, nullptr, 0);
        }
    }
    return found;
}

TEST(SingleInstanceTest, CopiesStartedAtOneMomentLeaveExactlyOneFirst) {
    test::IsolatedHome home;          // the lock lives in the private temporary folder
    home.Set("TMPDIR", home.Root());  // and the socket beside it
    for (int round = 0; round < kRounds; ++round) {
        const QString name = QString("qvl98-race-%1").arg(round);
        const std::string found = RaceCopies(name);
        ASSERT_EQ(found.size(), static_cast<std::size_t>(kCopies)) << "a copy failed";
        EXPECT_EQ(std::count(found.begin(), found.end(), 'f'), 1) << found;
    }
}

}  // namespace
}  // namespace qvl
