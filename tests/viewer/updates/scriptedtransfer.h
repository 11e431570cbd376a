// A FileTransfer that plays a script: for each remote file the bytes it
// delivers and the result it reports, with the requests it was given kept.
#pragma once

#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "net/filetransfer.h"

namespace qvl::test {

struct ScriptedFile {
    std::string bytes;  // written to the local file, appended when resuming
    net::TransferResult result;
};

class ScriptedTransfer : public net::FileTransfer {
  public:
    std::map<std::string, ScriptedFile> files;
    std::vector<net::TransferRequest> requests;
    // Runs inside Fetch, as a click during a transfer would.
    std::function<void()> during;
    int aborts = 0;

    net::TransferResult Fetch(const net::TransferRequest& request,
                              const ProgressSink& progress) override {
        requests.push_back(request);
        if (during) {
            during();
        }
        const auto found = files.find(request.remoteFile);
        if (found == files.end()) {
            return {false, -1, request.remoteFile + " download error.", "404 Not Found", ""};
        }
        const ScriptedFile& file = found->second;
        std::ofstream out(request.localFile, request.resume ? std::ios::binary | std::ios::app
                                                            : std::ios::binary | std::ios::trunc);
        out << file.bytes;
        progress({static_cast<std::int64_t>(file.bytes.size()), file.result.total, 10, ""});
        return file.result;
    }
    void Abort() override { ++aborts; }
};

inline net::TransferResult Succeeded(const std::string& file, std::int64_t total) {
    return {true, total, "Successfully downloaded " + file, "", ""};
}

inline net::TransferResult Failed(const std::string& file) {
    return {false, -1, file + " download failed.", "", ""};
}

}  // namespace qvl::test
