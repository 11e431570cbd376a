/*
 * Holds the update dialog's server and component rows. Fill appends without clearing, so Clear
 * comes first when refilling. UpdateSelection keeps one checked server and sums the sizes of the
 * chosen components.
 */
#include "viewer/updates/upgradelists.h"

#include "viewer/updates/upgradetexts.h"

namespace qvl {
namespace {

constexpr int kSelectedSize = 1205;

}  // namespace

void UpgradeLists::Clear() {
    servers_.clear();
    components_.clear();
}

void UpgradeLists::Fill(const Catalogue& catalogue) {
    for (const CatalogueServer& server : catalogue.servers) {
        servers_.push_back({server});
    }
    for (const CatalogueComponent& component : catalogue.components) {
        components_.push_back({component, component.name});
    }
}

void UpgradeLists::CheckAllComponents(bool checked) {
    for (ComponentRow& row : components_) {
        row.checked = checked;
    }
}

UpgradeSelection UpgradeLists::UpdateSelection() {
    UpgradeSelection selection;
    for (std::size_t i = 0; i < servers_.size(); ++i) {
        // Once a server is chosen, every later checked row is unchecked: with rows 0 and 2
        // checked, row 2 is cleared and server stays 0.
        if (servers_[i].checked && selection.server >= 0) {
            servers_[i].checked = false;
        } else if (servers_[i].checked) {
            selection.server = static_cast<int>(i);
        }
    }
    bool anyComponent = false;
    for (const ComponentRow& row : components_) {
        if (row.checked) {
            selection.size += row.component.size;
            anyComponent = true;
        }
    }
    // Downloading needs both a server and at least one chosen component.
    selection.canDownload = anyComponent && selection.server >= 0;
    return selection;
}

std::string SelectionSizeText(const Language& language, std::int64_t size) {
    return language.LangFormat(kSelectedSize, FormatSizeKB(size));
}

}  // namespace qvl
