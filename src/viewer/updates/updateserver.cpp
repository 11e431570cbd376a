/*
 * Turns the update server setting into the catalogue's transfer request, the proxy settings into
 * "host:port", and the stored switches for each system into a predicate.
 */
#include "viewer/updates/updateserver.h"

#include <stdexcept>

#include "viewer/database/language.h"

namespace qvl {

net::TransferRequest CatalogueRequest(const std::string& updateServer, const std::string& localFile,
                                      const std::string& proxy) {
    net::TransferRequest request;
    request.type = "http";
    std::string address = updateServer;
    const std::size_t scheme = address.find("://");
    // Without "://" the whole setting is host and path, fetched over http.
    if (scheme != std::string::npos) {
        request.type = address.substr(0, scheme);
        if (request.type != "http" && request.type != "https") {
            throw std::invalid_argument("The update server \"" + updateServer +
                                        "\" must begin with http:// or https://.");
        }
        address.erase(0, scheme + 3);
    }
    while (address.ends_with('/')) {
        address.pop_back();
    }
    const std::size_t folder = address.find('/');
    request.host = address.substr(0, folder);
    if (folder != std::string::npos) {
        request.directory = address.substr(folder + 1) + "/";
    }
    request.directory += kCatalogueFolder;
    request.remoteFile = kCatalogueName;
    request.localFile = localFile;
    request.proxy = proxy;
    return request;
}

std::string TransferProxy(const Settings& settings) {
    return settings.useproxy ? settings.proxyadr + ":" + settings.proxyport : std::string();
}

std::function<bool(const std::string&)> StoredSystemUpdates(Registry& registry) {
    // Only a reference is kept, so the registry must outlive the lambda; each call reopens the
    // settings key, since the registry may have been left on another key.
    return [&registry](const std::string& system) {
        registry.OpenKey(kSettingsKey, false);
        return registry.ReadString("Upd" + system) != "false";
    };
}

}  // namespace qvl
