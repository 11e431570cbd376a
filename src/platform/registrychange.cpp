/*
 * Replays one recorded change onto a tree. Creating and setting make any missing parent keys, and
 * deleting something already gone does nothing, so a change still applies after another process
 * has altered the tree.
 */
#include "platform/registrychange.h"

namespace qvl {

void RegistryChange::ApplyTo(RegistryKey& root) const {
    switch (kind) {
        case Kind::CreateKey:
            root.FindOrCreate(path);
            break;
        case Kind::SetValue:
            root.FindOrCreate(path).SetValue(name, value);
            break;
        case Kind::DeleteValue:
            if (RegistryKey* key = root.Find(path)) {
                key->RemoveValue(name);
            }
            break;
        case Kind::DeleteKey:
            if (path.empty()) {
                // An empty path names the root itself, and deleting it empties the whole tree.
                root = RegistryKey();
            } else if (RegistryKey* parent =
                           root.Find(std::vector<std::string>(path.begin(), path.end() - 1))) {
                parent->RemoveSubkey(path.back());
            }
            break;
    }
}

}  // namespace qvl
