// Downloads over loopback: the transfer beside the curl program fetching the
// same 200 MB file from the same server, HTTP and FTP (active mode both),
// and the growth of the process's memory during a 1 GB download.
// Targets: at least 0.9 times curl's throughput; under 20 MB of growth.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "net/curltransfer.h"
#include "net/testserver.h"
#include "sidebyside.h"
#include "support/tempdir.h"

namespace {

using qvl::net::CurlTransfer;
using qvl::net::TransferProgress;
using qvl::net::TransferRequest;

// Sizes are in binary megabytes, so 200 * kMB is 209,715,200 bytes.
constexpr long long kMB = 1024 * 1024;

// The first number of a /proc/self/status line such as "VmHWM:  1234 kB".
long long StatusKB(const std::string& key) {
    // Reads the status file line by line; atoll skips the spaces after the colon and stops at "
    // kB", so "VmHWM:  1234 kB" gives 1234, and a key that never appears gives -1.
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.starts_with(key + ":")) {
            return std::atoll(line.c_str() + key.size() + 1);
        }
    }
    return -1;
}

// A sparse file is only truncated to its size, so it takes almost no disk space; a dense one is
// written in whole 1 MB blocks of a repeating byte pattern rather than zeros.
void MakeFile(const std::string& path, long long bytes, bool sparse) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (sparse) {
        static_cast<void>(::ftruncate(fd, bytes));
    } else {
        std::string block(kMB, '\0');
        for (std::size_t i = 0; i < block.size(); ++i) {
            block[i] = static_cast<char>(i * 7 % 251);
        }
        // Writes whole blocks only, so a size that is not a multiple of kMB is rounded up to the
        // next block.
        for (long long done = 0; done < bytes; done += kMB) {
            static_cast<void>(::write(fd, block.data(), block.size()));
        }
    }
    ::close(fd);
}

struct Site {
    TransferRequest request;
    std::string curlCommand;  // fetches the same file into the same place
};

// The curl command asks for the same path the request names, directory then file, and writes to
// the same output file.
Site HttpSite(const qvl::test::TestServer& server, const std::string& file,
              const std::string& out) {
    TransferRequest request;
    request.type = "http";
    request.host = server.Address();
    request.directory = "files/pub/";
    request.remoteFile = file;
    request.localFile = out;
    return {request, "curl -s -f -o " + out + " http://" + server.Address() + "/files/pub/" + file};
}

// The request gives the loopback host and the port apart; curl's "-P -" selects active mode, and
// --disable-eprt makes it send PORT rather than EPRT.
Site FtpSite(const qvl::test::TestServer& server, const std::string& file, const std::string& out) {
    TransferRequest request;
    request.type = "ftp";
    request.host = "127.0.0.1";
    request.port = std::to_string(server.Port());
    request.directory = "pub/";
    request.remoteFile = file;
    request.localFile = out;
    request.login = "user";
    request.password = "secret";
    return {request, "curl -s -f -P - --disable-eprt --user user:secret -o " + out + " ftp://" +
                         server.Address() + "/pub/" + file};
}

// On failure, prints the job's text and the HTTP and FTP error texts to stderr.
bool Fetch(const TransferRequest& request) {
    long long reports = 0;
    const auto result =
        CurlTransfer().Fetch(request, [&reports](const TransferProgress&) { ++reports; });
    if (!result.success) {
        std::fprintf(stderr, "%s %s %s\n", result.job.c_str(), result.httpError.c_str(),
                     result.ftpError.c_str());
    }
    return result.success;
}

// Throughput in MB/s is bytes / kMB / median seconds, so 200 MB in a median of 0.5 s is 400 MB/s;
// the ratio is ours over curl's. A failure in any round, warm-up included, marks the whole
// comparison failed.
bool Throughput(const char* what, const Site& site, long long bytes) {
    bool fetched = true;
    const auto c = qvl::bench::SideBySide(
        5, [&] { std::remove(site.request.localFile.c_str()); },
        [&] { fetched = Fetch(site.request) && fetched; },
        [&] { fetched = std::system(site.curlCommand.c_str()) == 0 && fetched; });
    const double ours = static_cast<double>(bytes) / kMB / c.candidateSeconds;
    const double curl = static_cast<double>(bytes) / kMB / c.baselineSeconds;
    const double ratio = ours / curl;
    std::printf("%-34s %8.0f MB/s vs curl %8.0f MB/s  throughput ratio %5.2f  (>= 0.90)%s\n", what,
                ours, curl, ratio, fetched ? "" : "  FETCH FAILED");
    return fetched && ratio >= 0.9;
}

bool MemoryGrowth(const char* what, const Site& site) {
    std::remove(site.request.localFile.c_str());
    std::ofstream("/proc/self/clear_refs") << "5";  // the peak starts again from here
    const long long before = StatusKB("VmRSS");
    const bool fetched = Fetch(site.request);
    // Growth is the new peak less the resident size before, in MB: with 50,000 kB before and a
    // 60,240 kB peak, it is 10 MB.
    const double growth = static_cast<double>(StatusKB("VmHWM") - before) / 1024;
    std::remove(site.request.localFile.c_str());
    std::printf("%-34s peak memory growth %6.1f MB  (< 20 MB)%s\n", what, growth,
                fetched ? "" : "  FETCH FAILED");
    return fetched && growth < 20;
}

}  // namespace

int main() {
    const qvl::test::TempDir work;
    MakeFile(work.Write("pub/big.bin", ""), 200 * kMB, false);
    MakeFile(work.Write("pub/huge.bin", ""), 1024 * kMB, true);
    const qvl::test::TestServer http({QVL_PYTHON, QVL_SERVERS "/httpserver.py", work.Path()});
    const qvl::test::TestServer ftp({QVL_PYTHON, QVL_SERVERS "/ftpserver.py", work.Path()});
    const std::string out = work.Path() + "out.bin";

    CurlTransfer warmUp;  // libcurl's one-time set-up is not the download's memory
    // Each result is joined after its call, so every measurement runs and prints even when an
    // earlier one has failed.
    bool met = MemoryGrowth("HTTP 1 GB", HttpSite(http, "huge.bin", out));
    met = MemoryGrowth("FTP 1 GB", FtpSite(ftp, "huge.bin", out)) && met;
    met = Throughput("HTTP 200 MB", HttpSite(http, "big.bin", out), 200 * kMB) && met;
    met = Throughput("FTP 200 MB", FtpSite(ftp, "big.bin", out), 200 * kMB) && met;
    return met ? 0 : 1;
}
