#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/registrychange.h"
#include "platform/registryfile.h"
#include "platform/registrykey.h"

namespace qvl {

enum class RegistryRoot { CurrentUser, LocalMachine };

// "HKEY_CURRENT_USER" or "HKEY_LOCAL_MACHINE".
const char* RegistryRootName(RegistryRoot root);
// The user's file of a root's tree, as the registry reads and writes it.
std::string RegistryFilePath(RegistryRoot root);

// Keys and typed values of one root, kept per user in RegistryDir(). Key
// paths run from the root ("\SOFTWARE\Quorvel 98\"; the backslashes at either
// end are optional); names compare without regard to the case of a to z.
//
// Reads see this object's own writes at once. Writes are gathered and reach
// the file, in one atomic replacement, at CloseKey, Flush or destruction, so
// saving many values costs one write.
class Registry {
  public:
    explicit Registry(RegistryRoot root = RegistryRoot::CurrentUser);
    // The folder of the files given, for tests and tools.
    Registry(RegistryRoot root, std::string folder);
    // Writes what is still pending; a failure here is only reported as a
    // notice, so callers that care close the key themselves.
    ~Registry();
    Registry(const Registry&) = delete;
    Registry& operator=(const Registry&) = delete;

    // Makes the key current, reading the file again so that other programs'
    // changes show. False when the key does
    // not exist and canCreate is off.
    bool OpenKey(std::string_view path, bool canCreate);
    // Writes pending changes; IoError names the file and a value when that
    // fails, and the changes stay pending for the next try.
    void CloseKey();
    void Flush();

    bool KeyExists(std::string_view path) const;
    // Deletes the key with every value and key below it.
    bool DeleteKey(std::string_view path);

    // Of the current key:
    bool ValueExists(std::string_view name) const;
    std::optional<RegistryValue> ReadValue(std::string_view name) const;
    // Nothing when the value is missing or stored with the other type.
    std::optional<std::string> ReadString(std::string_view name) const;
    std::optional<std::int32_t> ReadInteger(std::string_view name) const;
    void WriteString(std::string_view name, std::string_view text);
    void WriteInteger(std::string_view name, std::int32_t number);
    bool DeleteValue(std::string_view name);
    std::vector<std::string> ValueNames() const;
    std::vector<std::string> KeyNames() const;

  private:
    const RegistryKey* Current() const;
    void Change(RegistryChange change);

    RegistryFile file_;
    RegistryKey tree_;
    std::vector<std::string> current_;
    bool open_ = false;
    std::vector<RegistryChange> pending_;
};

}  // namespace qvl
