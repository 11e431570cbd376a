/*
 * Keeps one root's tree in memory and applies each write to it at once. The same change is queued
 * to be replayed onto the file by RegistryFile::Update. The queue is written when a key is opened
 * or closed, on Flush and in the destructor. After a successful write, the in-memory tree is
 * replaced by the tree the file now holds, which includes other processes' changes. Value calls
 * act on the path of the key opened last.
 */
#include "platform/registry.h"

#include <iostream>

#include "common/ioerror.h"
#include "common/logcategories.h"
#include "platform/folders.h"

namespace qvl {

const char* RegistryRootName(RegistryRoot root) {
    return root == RegistryRoot::CurrentUser ? "HKEY_CURRENT_USER" : "HKEY_LOCAL_MACHINE";
}

std::string RegistryFilePath(RegistryRoot root) {
    return RegistryFile::PathIn(RegistryDir(), RegistryRootName(root));
}

Registry::Registry(RegistryRoot root) : Registry(root, RegistryDir()) {}

Registry::Registry(RegistryRoot root, std::string folder)
    : file_(std::move(folder), RegistryRootName(root)), tree_(file_.Load()) {}

Registry::~Registry() {
    try {
        Flush();
    } catch (const std::exception& error) {
        // A destructor must not throw, so a failed save is only printed.
        std::cerr << error.what() << '\n';
    }
}

bool Registry::OpenKey(std::string_view path, bool canCreate) {
    // Pending changes go out before the reload; reloading first would replace tree_ and drop them
    // from view.
    Flush();
    tree_ = file_.Load();
    std::vector<std::string> parts = SplitKeyPath(path);
    if (tree_.Find(parts) == nullptr) {
        if (!canCreate) {
            return false;
        }
        // This is allowed while no key is open, since Change only demands an open key for value
        // changes. The key reaches the file with the next flush.
        Change({RegistryChange::Kind::CreateKey, parts, {}, {}});
    }
    current_ = std::move(parts);
    open_ = true;
    return true;
}

void Registry::CloseKey() {
    Flush();
    open_ = false;
    current_.clear();
}

void Registry::Flush() {
    if (pending_.empty()) {
        return;
    }
    // The changes stay pending until the file holds them: a failed write is
    // tried again by the next Flush, CloseKey or the destructor.
    try {
        // Update rereads the file under its lock, replays the queue and returns the result, so
        // tree_ also picks up changes made by other processes.
        tree_ = file_.Update(pending_);
        SettingsLog().Write("saved ", std::to_string(pending_.size()), " changes to ",
                            file_.Path());
        pending_.clear();
    } catch (const IoError& error) {
        SettingsLog().Write("saving ", file_.Path(), " failed: ", error.what());
        std::string value;
        // The first change that names a value is quoted in the message; key changes carry no name.
        for (const RegistryChange& change : pending_) {
            if (!change.name.empty()) {
                value = " (value \"" + change.name + "\")";
                break;
            }
        }
        throw IoError("Cannot save the settings" + value + ": " + error.what());
    }
}

bool Registry::KeyExists(std::string_view path) const {
    return tree_.Find(SplitKeyPath(path)) != nullptr;
}

bool Registry::DeleteKey(std::string_view path) {
    std::vector<std::string> parts = SplitKeyPath(path);
    // Checked on tree_, so it sees this object's own unsaved changes.
    if (!KeyExists(path)) {
        return false;
    }
    Change({RegistryChange::Kind::DeleteKey, std::move(parts), {}, {}});
    return true;
}

const RegistryKey* Registry::Current() const {
    // Null when no key is open, and also when the open key has since been deleted.
    return open_ ? tree_.Find(current_) : nullptr;
}

bool Registry::ValueExists(std::string_view name) const {
    return ReadValue(name).has_value();
}

std::optional<RegistryValue> Registry::ReadValue(std::string_view name) const {
    const RegistryKey* key = Current();
    const RegistryValue* value = key != nullptr ? key->FindValue(name) : nullptr;
    return value != nullptr ? std::optional<RegistryValue>(*value) : std::nullopt;
}

std::optional<std::string> Registry::ReadString(std::string_view name) const {
    std::optional<RegistryValue> value = ReadValue(name);
    if (!value || value->type != RegistryValue::Type::String) {
        return std::nullopt;
    }
    return std::move(value->text);
}

std::optional<std::int32_t> Registry::ReadInteger(std::string_view name) const {
    std::optional<RegistryValue> value = ReadValue(name);
    if (!value || value->type != RegistryValue::Type::Number) {
        return std::nullopt;
    }
    // The value is stored as an unsigned 32-bit number: WriteInteger(-1) stores ffffffff, which
    // reads back as -1.
    return static_cast<std::int32_t>(value->number);
}

void Registry::WriteString(std::string_view name, std::string_view text) {
    Change({RegistryChange::Kind::SetValue, current_, std::string(name),
            RegistryValue::String(std::string(text))});
}

void Registry::WriteInteger(std::string_view name, std::int32_t number) {
    Change({RegistryChange::Kind::SetValue, current_, std::string(name),
            RegistryValue::Number(static_cast<std::uint32_t>(number))});
}

bool Registry::DeleteValue(std::string_view name) {
    if (!ValueExists(name)) {
        return false;
    }
    Change({RegistryChange::Kind::DeleteValue, current_, std::string(name), {}});
    return true;
}

std::vector<std::string> Registry::ValueNames() const {
    std::vector<std::string> names;
    if (const RegistryKey* key = Current()) {
        for (const auto& entry : key->Values()) {
            names.push_back(entry.first);
        }
    }
    return names;
}

std::vector<std::string> Registry::KeyNames() const {
    std::vector<std::string> names;
    if (const RegistryKey* key = Current()) {
        for (const RegistryKey& subkey : key->Subkeys()) {
            names.push_back(subkey.Name());
        }
    }
    return names;
}

void Registry::Change(RegistryChange change) {
    // Key creation and deletion carry their own path, while value changes use current_ and so need
    // an open key.
    if (!open_ && change.kind != RegistryChange::Kind::CreateKey &&
        change.kind != RegistryChange::Kind::DeleteKey) {
        throw IoError("Cannot write the value \"" + change.name + "\": no key is open");
    }
    // Applied to tree_ at once, so reads see the write before any flush.
    change.ApplyTo(tree_);
    pending_.push_back(std::move(change));
}

}  // namespace qvl
