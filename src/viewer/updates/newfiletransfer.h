// The one place where the update dialog and the unattended update command
// get the client that fetches their files.
#pragma once

#include <memory>

#include "net/filetransfer.h"

namespace qvl {

std::unique_ptr<net::FileTransfer> NewFileTransfer();

}  // namespace qvl
