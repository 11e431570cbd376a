/*
 * Turns SIGTERM and SIGHUP into Received: the handler only writes a byte into a non-blocking
 * socket pair, and a notifier on the other end lets the event loop drain it and emit.
 */
#include "viewer/app/terminationsignals.h"

#include <sys/socket.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <stdexcept>
#include <string>

namespace qvl {
namespace {

// The handler may only write to a descriptor; the event loop reads the other
// end.
int g_pipe[2] = {-1, -1};

void OnSignal(int) {
    // errno is restored so the interrupted code does not see the write's error.
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

constexpr std::array kSignals = {SIGTERM, SIGHUP};

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        throw std::runtime_error(std::string("Cannot watch for the end of the session: ") +
                                 std::strerror(errno));
    }
    notifier_ = std::make_unique<QSocketNotifier>(g_pipe[1], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::Drain);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        ::sigaction(signal, &action, nullptr);
    }
}

TerminationSignals::~TerminationSignals() {
    // Handlers return to the default before the descriptors close, so a later signal ends the
    // process rather than writing to a closed descriptor.
    for (const int signal : kSignals) {
        std::signal(signal, SIG_DFL);
    }
    notifier_.reset();
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
}

void TerminationSignals::Drain() {
    char bytes[16];
    // The socket is non-blocking, so the loop stops once it is empty; signals arriving together
    // give one Received.
    while (::read(g_pipe[1], bytes, sizeof bytes) > 0) {
    }
    emit Received();
}

}  // namespace qvl
