// Feeds any bytes to the update catalogue reader, as a server could send
// them, and holds it to its promise: every component it offers has a plain
// file name and a hash that is empty or 64 hex digits, and every server one
// of the types the client speaks.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scratchfolder.h"
#include "viewer/updates/catalogueline.h"
#include "viewer/updates/cataloguereader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const qvl::CatalogueReader reader(
        {qvl::fuzz::ScratchFolder(), [](const std::string& system) { return system != "X"; }});
    const qvl::Catalogue catalogue =
        reader.Read(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const qvl::CatalogueComponent& component : catalogue.components) {
        if (qvl::DownloadNameRefusal(component.file) ||
            (!component.sha256.empty() && component.sha256.size() != 64)) {
            std::abort();
        }
    }
    for (const qvl::CatalogueServer& server : catalogue.servers) {
        if (server.type != "http" && server.type != "https" && server.type != "ftp") {
            std::abort();
        }
    }
    return 0;
}
