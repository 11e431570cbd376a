// The files and servers the transfer tests fetch from: one folder of small
// files, served by a web server and by FTP servers that misbehave in chosen
// ways. Each server starts when a test first asks for it.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "net/filetransfer.h"
#include "net/testserver.h"
#include "support/readfile.h"
#include "support/tempdir.h"

namespace qvl::test {

// The bytes of "mod.qvm": every byte value, in an order no shift or
// truncation keeps.
inline std::string ServedContent() {
    std::string bytes(5000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<char>((i * 7 + 3) % 256);
    }
    return bytes;
}
inline constexpr const char* kServedSha256 =
    "34398b85297bf7d9dfb59b8d511d8bbb44ab23e891570e4395e7871475fc8afb";

// Below "pub/": mod.qvm, short.qvm and stall.qvm, all with ServedContent().
inline const TempDir& ServedRoot() {
    static const TempDir root;
    static const bool filled = [] {
        for (const char* name : {"pub/mod.qvm", "pub/short.qvm", "pub/stall.qvm"}) {
            root.Write(name, ServedContent());
        }
        return true;
    }();
    static_cast<void>(filled);
    return root;
}

inline TestServer& HttpServer() {
    static TestServer server(
        {QVL_TEST_PYTHON, QVL_TEST_SERVERS "/httpserver.py", ServedRoot().Path()});
    return server;
}

// One FTP server per set of options ("" for a well-behaved one), each
// writing the commands it receives to FtpLog(options).
inline std::string FtpLog(const std::string& options) {
    return ServedRoot().Path() + "commands" + options + ".log";
}

inline TestServer& FtpServer(const std::string& options = "") {
    static std::map<std::string, std::unique_ptr<TestServer>> servers;
    auto& server = servers[options];
    if (!server) {
        std::vector<std::string> command = {QVL_TEST_PYTHON, QVL_TEST_SERVERS "/ftpserver.py",
                                            ServedRoot().Path(), "--log", FtpLog(options)};
        if (!options.empty()) {
            command.push_back(options);
        }
        server = std::make_unique<TestServer>(command);
    }
    return *server;
}

// The commands an FTP server has received since the log was last cleared.
inline std::vector<std::string> FtpCommands(const std::string& options = "") {
    std::vector<std::string> commands;
    if (std::filesystem::exists(FtpLog(options))) {
        std::istringstream lines(ReadFile(FtpLog(options)));
        for (std::string line; std::getline(lines, line);) {
            commands.push_back(line);
        }
    }
    return commands;
}

inline void ClearFtpCommands(const std::string& options = "") {
    std::filesystem::remove(FtpLog(options));
}

// A request for a file of the served folder, into the folder `local`.
inline net::TransferRequest HttpRequest(const std::string& directory, const TempDir& local,
                                        const std::string& file = "mod.qvm") {
    net::TransferRequest request;
    request.type = "http";
    request.host = HttpServer().Address();
    request.directory = directory;
    request.remoteFile = file;
    request.localFile = local.Path() + file;
    return request;
}

inline net::TransferRequest FtpRequest(const std::string& options, const TempDir& local,
                                       const std::string& file = "mod.qvm") {
    net::TransferRequest request;
    request.type = "ftp";
    request.host = "127.0.0.1";
    request.port = std::to_string(FtpServer(options).Port());
    request.directory = "pub/";
    request.remoteFile = file;
    request.localFile = local.Path() + file;
    request.login = "user";
    request.password = "secret";
    return request;
}

// Names a case of a table by its name in test output; bring it in with
// `using test::PrintTo;` beside the table's type.
template <typename Case>
requires requires(const Case& c) {
    c.name;
}
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

// What a transfer left at a local path: nothing, or its bytes.
inline std::optional<std::string> LeftAt(const std::string& path) {
    if (!std::filesystem::exists(path)) {
        return std::nullopt;
    }
    return ReadFile(path);
}

}  // namespace qvl::test
