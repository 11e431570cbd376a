// The update dialog's two lists without their widgets: the servers, of which
// one may be chosen, and the wanted components, each chosen or not.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "viewer/database/language.h"
#include "viewer/updates/cataloguerows.h"

namespace qvl {

struct ServerRow {
    CatalogueServer server;
    bool checked = false;
};

struct ComponentRow {
    CatalogueComponent component;
    std::string caption;  // the name, later marked with the download's result
    bool checked = true;
};

// What the choice in the lists allows.
struct UpgradeSelection {
    int server = -1;  // the chosen server row, -1 for none
    std::int64_t size = 0;
    bool canDownload = false;
};

class UpgradeLists {
  public:
    void Clear();
    // New component rows are chosen, server rows are not.
    void Fill(const Catalogue& catalogue);

    std::vector<ServerRow>& Servers() { return servers_; }
    const std::vector<ServerRow>& Servers() const { return servers_; }
    std::vector<ComponentRow>& Components() { return components_; }
    const std::vector<ComponentRow>& Components() const { return components_; }

    void CheckAllComponents(bool checked);
    // One server at a time: the first checked row stays, every later one is
    // unchecked again, so choosing another means unchecking this one first.
    UpgradeSelection UpdateSelection();

  private:
    std::vector<ServerRow> servers_;
    std::vector<ComponentRow> components_;
};

// The total size of the chosen components, as the dialog shows it.
std::string SelectionSizeText(const Language& language, std::int64_t size);

}  // namespace qvl
