/*
 * Holds a tree of named keys. Each key keeps its values and subkeys in vectors and searches them
 * one by one with EqualsFoldAZ. Setters and creators reuse a match before appending, so each name
 * is stored once, with the case it first came with. Path walks call FindSubkey once per part.
 * SplitKeyPath makes those parts from a backslash path.
 */
#include "platform/registrykey.h"

#include <algorithm>

#include "common/casefold.h"

namespace qvl {

const RegistryValue* RegistryKey::FindValue(std::string_view name) const {
    for (const auto& [valueName, value] : values_) {
        if (EqualsFoldAZ(valueName, name)) {
            return &value;
        }
    }
    return nullptr;
}

// A match under folding only has its value replaced, and its stored name keeps its first case. For
// example, setting "color" after "Color" leaves the name "Color".
void RegistryKey::SetValue(std::string_view name, RegistryValue value) {
    for (auto& [valueName, stored] : values_) {
        if (EqualsFoldAZ(valueName, name)) {
            stored = std::move(value);
            return;
        }
    }
    values_.emplace_back(std::string(name), std::move(value));
}

bool RegistryKey::RemoveValue(std::string_view name) {
    const auto it = std::find_if(values_.begin(), values_.end(), [&](const auto& entry) {
        return EqualsFoldAZ(entry.first, name);
    });
    if (it == values_.end()) {
        return false;
    }
    values_.erase(it);
    return true;
}

RegistryKey* RegistryKey::FindSubkey(std::string_view name) {
    for (RegistryKey& key : subkeys_) {
        if (EqualsFoldAZ(key.name_, name)) {
            return &key;
        }
    }
    return nullptr;
}

const RegistryKey* RegistryKey::FindSubkey(std::string_view name) const {
    return const_cast<RegistryKey*>(this)->FindSubkey(name);
}

RegistryKey& RegistryKey::SubkeyOrCreate(std::string_view name) {
    if (RegistryKey* key = FindSubkey(name)) {
        return *key;
    }
    // emplace_back may reallocate subkeys_, so pointers or references to sibling keys taken before
    // this call can dangle afterwards.
    return subkeys_.emplace_back(std::string(name));
}

bool RegistryKey::RemoveSubkey(std::string_view name) {
    const auto it = std::find_if(subkeys_.begin(), subkeys_.end(), [&](const RegistryKey& key) {
        return EqualsFoldAZ(key.name_, name);
    });
    if (it == subkeys_.end()) {
        return false;
    }
    subkeys_.erase(it);
    return true;
}

const RegistryKey* RegistryKey::Find(const std::vector<std::string>& path) const {
    return const_cast<RegistryKey*>(this)->Find(path);
}

RegistryKey* RegistryKey::Find(const std::vector<std::string>& path) {
    // An empty path returns this key itself.
    RegistryKey* key = this;
    for (const std::string& part : path) {
        key = key->FindSubkey(part);
        if (key == nullptr) {
            return nullptr;
        }
    }
    return key;
}

RegistryKey& RegistryKey::FindOrCreate(const std::vector<std::string>& path) {
    RegistryKey* key = this;
    for (const std::string& part : path) {
        key = &key->SubkeyOrCreate(part);
    }
    return *key;
}

std::vector<std::string> SplitKeyPath(std::string_view path) {
    std::vector<std::string> parts;
    while (!path.empty()) {
        // find gives npos when no backslash is left, and min turns that into the rest's length.
        // "\\A\\B" gives cut 0 first, which adds no part, then "A", then "B".
        const std::size_t cut = std::min(path.find('\\'), path.size());
        if (cut > 0) {
            parts.emplace_back(path.substr(0, cut));
        }
        path.remove_prefix(std::min(cut + 1, path.size()));
    }
    return parts;
}

}  // namespace qvl
