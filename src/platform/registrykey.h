#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/registryvalue.h"

namespace qvl {

// One key of the tree: its values and subkeys in the order they were made.
// Names keep the case they were first written with and compare with the
// letters a to z folded, as the programs have always looked them up.
class RegistryKey {
  public:
    explicit RegistryKey(std::string name = {}) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    const std::vector<std::pair<std::string, RegistryValue>>& Values() const { return values_; }
    const std::vector<RegistryKey>& Subkeys() const { return subkeys_; }

    const RegistryValue* FindValue(std::string_view name) const;
    void SetValue(std::string_view name, RegistryValue value);
    bool RemoveValue(std::string_view name);

    RegistryKey* FindSubkey(std::string_view name);
    const RegistryKey* FindSubkey(std::string_view name) const;
    RegistryKey& SubkeyOrCreate(std::string_view name);
    bool RemoveSubkey(std::string_view name);

    // Walks a path of key names from this key; null when a part is missing.
    const RegistryKey* Find(const std::vector<std::string>& path) const;
    RegistryKey* Find(const std::vector<std::string>& path);
    RegistryKey& FindOrCreate(const std::vector<std::string>& path);

    bool operator==(const RegistryKey&) const = default;

  private:
    std::string name_;
    std::vector<std::pair<std::string, RegistryValue>> values_;
    std::vector<RegistryKey> subkeys_;
};

// "\SOFTWARE\Quorvel 98\" -> {"SOFTWARE", "Quorvel 98"}; empty parts are dropped.
std::vector<std::string> SplitKeyPath(std::string_view path);

}  // namespace qvl
