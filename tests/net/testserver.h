// A server program the test starts on 127.0.0.1: it prints the port it
// listens on as its first line, and is killed with everything it started
// when the object goes, or when the test program dies. Start it on the
// test's main thread: the kernel ends it when the thread that started it
// ends.
#pragma once

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace qvl::test {

class TestServer {
  public:
    explicit TestServer(const std::vector<std::string>& command) {
        int out[2];
        if (::pipe(out) != 0) {
            throw std::runtime_error("no pipe for the test server");
        }
        pid_ = ::fork();
        if (pid_ == 0) {
            RunChild(command, out);
        }
        ::close(out[1]);
        port_ = ReadPort(out[0]);
        ::close(out[0]);
        if (port_ <= 0) {
            Stop();
            throw std::runtime_error("the test server " + command.at(1) + " did not start");
        }
    }
    ~TestServer() { Stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    int Port() const { return port_; }
    std::string Address() const { return "127.0.0.1:" + std::to_string(port_); }

  private:
    [[noreturn]] static void RunChild(const std::vector<std::string>& command, int out[2]) {
        ::setpgid(0, 0);
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::dup2(out[1], STDOUT_FILENO);
        ::close(out[0]);
        ::close(out[1]);
        std::vector<char*> argv;
        for (const std::string& part : command) {
            argv.push_back(const_cast<char*>(part.c_str()));
        }
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }

    // The first line of the server's output, within ten seconds.
    static int ReadPort(int fd) {
        std::string line;
        char c = 0;
        pollfd wait{fd, POLLIN, 0};
        while (::poll(&wait, 1, 10000) == 1 && ::read(fd, &c, 1) == 1 && c != '\n') {
            line += c;
        }
        return line.empty() ? 0 : std::stoi(line);
    }

    void Stop() {
        if (pid_ > 0) {
            ::kill(-pid_, SIGKILL);
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
            pid_ = 0;
        }
    }

    pid_t pid_ = 0;
    int port_ = 0;
};

}  // namespace qvl::test
