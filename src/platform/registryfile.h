#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/registrychange.h"
#include "platform/registrykey.h"

namespace qvl {

// The REGEDIT4 file that holds one root's tree, "<root name>.reg" in its
// folder. Changes are made under an exclusive lock of "<root name>.lock":
// the file is read again, the changes are replayed onto it and it is replaced
// atomically, so two processes that write at once keep each other's keys and a
// crash leaves the old file or the new one.
class RegistryFile {
  public:
    RegistryFile(std::string folder, std::string rootName);

    // The file that holds a root's tree in a folder.
    static std::string PathIn(const std::string& folder, const std::string& rootName);

    const std::string& Path() const { return path_; }

    // The tree as stored; empty when there is no file yet. A file that cannot
    // be read as REGEDIT4 is moved aside with a notice, and the tree starts
    // empty: nothing is silently lost.
    RegistryKey Load() const;
    // Applies the changes to the stored tree and returns the tree as written.
    RegistryKey Update(const std::vector<RegistryChange>& changes) const;

    // Where notices go (a damaged file moved aside); stderr until set, and
    // again when set to nothing.
    static void SetNoticeHandler(std::function<void(const std::string&)> handler);

  private:
    RegistryKey LoadLocked() const;
    bool ReadText(std::string& text) const;
    // False, with the fault, when the file exists and is damaged.
    bool Parse(RegistryKey& root, std::string& error) const;
    void RemoveStaleTemporaries() const;

    std::string folder_;
    std::string rootName_;
    std::string path_;
};

}  // namespace qvl
