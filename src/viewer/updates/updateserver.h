// Where the update catalogue comes from: the update server setting, which
// the tests and the unattended command point at servers of their own.
#pragma once

#include <functional>
#include <string>

#include "net/filetransfer.h"
#include "platform/registry.h"
#include "viewer/preferences/settings.h"

namespace qvl {

inline constexpr const char* kCatalogueFolder = "pub/qvl98/";
inline constexpr const char* kCatalogueName = "update.ini";

// The catalogue's transfer from the setting: a host ("update.example.com",
// "host:8080", fetched over HTTP) or an address beginning "http://" or
// "https://", which may carry a port and a folder of its own. A
// std::invalid_argument names any other scheme.
net::TransferRequest CatalogueRequest(const std::string& updateServer, const std::string& localFile,
                                      const std::string& proxy);

// The proxy the settings name for HTTP, "host:port", or empty.
std::string TransferProxy(const Settings& settings);

// Whether the stored settings keep a system, named in upper case, among those
// updated: on unless "Upd" + name holds exactly "false". Read from the
// registry each time, so a change counts once the settings are saved.
std::function<bool(const std::string&)> StoredSystemUpdates(Registry& registry);

}  // namespace qvl
