#pragma once

#include <string>
#include <vector>

#include "platform/registrykey.h"
#include "platform/registryvalue.h"

namespace qvl {

// One change to a root's tree. Changes are kept as operations rather than as a
// finished tree so that they can be replayed onto the file as another process
// left it: two programs writing different keys both keep their work.
struct RegistryChange {
    enum class Kind { CreateKey, SetValue, DeleteValue, DeleteKey };

    Kind kind = Kind::CreateKey;
    std::vector<std::string> path;
    std::string name;
    RegistryValue value;

    void ApplyTo(RegistryKey& root) const;
};

}  // namespace qvl
