#include "viewer/updates/newfiletransfer.h"

namespace qvl {
namespace {

// Until the HTTP and FTP client joins this build, every fetch says so.
class NoFileTransfer : public net::FileTransfer {
  public:
    net::TransferResult Fetch(const net::TransferRequest& request, const ProgressSink&) override {
        net::TransferResult result;
        result.job = request.remoteFile + " download error.";
        result.httpError = "This build has no HTTP or FTP client.";
        return result;
    }
    void Abort() override {}
};

}  // namespace

std::unique_ptr<net::FileTransfer> NewFileTransfer() {
    return std::make_unique<NoFileTransfer>();
}

}  // namespace qvl
