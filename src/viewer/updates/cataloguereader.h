// Reads the update catalogue: the servers to download from, the components
// the user lacks or has in another version, and the boxes to show on the way.
// The catalogue comes from the network, so its file names must be plain and
// its size is bounded.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "viewer/updates/cataloguerows.h"

namespace qvl {

// A catalogue is a few kilobytes; anything far larger is not one.
inline constexpr std::size_t kMaxCatalogueBytes = 1024 * 1024;
inline constexpr std::size_t kMaxCatalogueLine = 64 * 1024;
// A catalogue's "abort" line stops every other version.
inline constexpr std::string_view kCatalogueVersion = "1.42";

// What decides whether a component is wanted, besides the catalogue.
struct CatalogueContext {
    std::string programDir;  // with a trailing "/"
    // False when the stored settings exclude the system, named in upper case,
    // from updates.
    std::function<bool(const std::string& upperSystem)> systemUpdated;
};

class CatalogueReader {
  public:
    explicit CatalogueReader(CatalogueContext context) : context_(std::move(context)) {}

    Catalogue Read(std::string_view text) const;

  private:
    // False when reading must stop.
    bool ReadLine(const std::vector<std::string>& fields, Catalogue& catalogue) const;
    static void ReadServer(const std::vector<std::string>& fields, Catalogue& catalogue);
    bool ReadModule(const std::vector<std::string>& fields, Catalogue& catalogue) const;
    bool Wanted(const std::string& localFile, std::int32_t stamp, const std::string& system) const;

    CatalogueContext context_;
};

}  // namespace qvl
