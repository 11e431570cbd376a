#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/readonlyfile.h"
#include "viewer/database/blockreader.h"
#include "viewer/database/filecache.h"
#include "viewer/database/gamenameindex.h"
#include "viewer/database/moduledirectory.h"
#include "viewer/database/rawrecords.h"
#include "viewer/database/section.h"

namespace qvl {

// The three folders where modules may lie, searched in this order. Each is
// held with a trailing "/"; an empty folder is skipped.
struct ModulePlaces {
    std::string programDir;
    std::string moduleDir;
    std::string altModuleDir;
};

// Which of the places a lookup may use.
enum class ModuleFolders { All, ProgramAndModules, ProgramOnly };

// Where a directory name points: offset and aux as stored, offset kNotFound
// when the name is not there.
struct BlockLocation {
    DirField offset = kNotFound;
    DirField aux;

    bool Found() const { return offset != kNotFound; }
};

// Unpacks the text block held as entry `entry` of the archive at `modulePath`
// and returns the path of the unpacked file.
using ArchiveBlockSource =
    std::function<std::string(const std::string& modulePath, std::int32_t entry)>;

// The name with ".QVM" added when its last path component has no extension.
std::string ModuleFileName(std::string_view name);

// Finds module files in their places, looks names up in their directories and
// opens text blocks. Module and directory names are Windows-1252 bytes, as the
// database and the language texts hold them. Directories are read once per
// version of a file and kept.
class ModuleLibrary {
  public:
    explicit ModuleLibrary(ModulePlaces places);

    const ModulePlaces& Places() const { return places_; }
    void SetAltModuleDir(std::string folder);
    void SetArchiveBlockSource(ArchiveBlockSource source) { archiveSource_ = std::move(source); }

    // The section state that carries over from one block to the next.
    Section& SectionState() { return section_; }

    // The path of the module in the first place that holds it.
    std::optional<std::string> Locate(std::string_view fileName,
                                      ModuleFolders folders = ModuleFolders::All) const;

    // Looks the name up in the module's directory; the first record wins. A
    // missing module, or a missing name when mustExist is set, is fatal.
    BlockLocation FindBlock(std::string_view fileName, std::string_view name, bool mustExist);

    // The block "ß" + link, or the general index's "ßerrlink" block in its
    // place when the module lacks the link.
    BlockReader OpenBlock(std::string_view fileName, std::string_view link);

    // A reader at any byte of a module (entry lists and the like).
    BlockReader OpenAt(std::string_view fileName, ByteOffset offset);

    // The value line of "[" + key + "]", or "<err>" when the module lacks it.
    std::string ReadKeyValue(std::string_view fileName, std::string_view key);

    // The game records of the module's "index", kept per version of the file.
    std::shared_ptr<const GameRecords> GameIndex(std::string_view fileName);

    // The module's game records with their names ready for searching.
    std::shared_ptr<const GameNameIndex> SearchableGameIndex(std::string_view fileName);

    // The module's directory as read from disk.
    std::shared_ptr<const ModuleDirectory> Directory(std::string_view fileName);

  private:
    // A module file where it was found, with the identity it had then.
    struct LocatedFile {
        std::string path;
        FileIdentity identity;
    };
    // A module as the library keeps it per version of its file: open for
    // reading, its directory, and what is made from its game index on first
    // use.
    struct OpenModule {
        std::shared_ptr<const ReadOnlyFile> file;
        ModuleDirectory directory;
        mutable std::shared_ptr<const GameRecords> games;
        mutable std::shared_ptr<const GameNameIndex> searchableGames;
    };

    std::optional<LocatedFile> LocateFile(std::string_view fileName, ModuleFolders folders) const;
    LocatedFile LocateOrFail(std::string_view fileName) const;
    std::shared_ptr<const OpenModule> Module(std::string_view fileName);
    static BlockLocation FindIn(const OpenModule& module, std::string_view fileName,
                                std::string_view name, bool mustExist);
    static const std::shared_ptr<const GameRecords>& GamesOf(const OpenModule& module,
                                                             std::string_view fileName);
    BlockReader ReaderAt(std::shared_ptr<const ReadOnlyFile> file, ByteOffset offset);

    ModulePlaces places_;
    Section section_ = Section::AllLanguages;
    ArchiveBlockSource archiveSource_;
    FileCache<OpenModule> modules_;
};

}  // namespace qvl
