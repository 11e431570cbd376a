/*
 * Finds module files, keeps each opened module with its directory in a cache keyed by path and
 * file identity, and reads named blocks out of them. Each request starts at Module, which finds
 * the file through LocateFile and gets its cached OpenModule. FindIn then converts a name to the
 * directory's code page and looks it up. A found offset goes to ReaderAt, which checks it against
 * the file size and hands out a BlockReader sharing section_; archived blocks are first unpacked
 * through archiveSource_. Game records and their searchable form are built on first request and
 * stored in the cached module.
 */
#include "viewer/database/modulelibrary.h"

#include <span>
#include <utility>

#include "common/codepage.h"
#include "common/fatalerror.h"
#include "common/ioerror.h"
#include "common/logcategories.h"
#include "common/paths.h"
#include "viewer/database/moduleformaterror.h"

namespace qvl {
namespace {

constexpr std::string_view kLinkPrefix = "\xDF";  // "ß" in Windows-1252
constexpr std::string_view kGeneralIndex = "genind.qvm";
constexpr std::string_view kErrorLink = "errlink";

}  // namespace

std::string ModuleFileName(std::string_view name) {
    // Only the part after the last slash or backslash decides: "data.v2/genind" becomes
    // "data.v2/genind.QVM", while "genind.qvm" stays as it is.
    const std::size_t slash = name.find_last_of("/\\");
    const std::string_view last = slash == std::string_view::npos ? name : name.substr(slash + 1);
    std::string result(name);
    if (last.find('.') == std::string_view::npos) {
        result += ".QVM";
    }
    return result;
}

ModuleLibrary::ModuleLibrary(ModulePlaces places) : places_(std::move(places)) {}

void ModuleLibrary::SetAltModuleDir(std::string folder) {
    // An empty folder stays empty so that LocateFile skips it; any other folder gets its trailing
    // slash.
    places_.altModuleDir = folder.empty() ? folder : WithTrailingSlash(std::move(folder));
}

std::optional<std::string> ModuleLibrary::Locate(std::string_view fileName,
                                                 ModuleFolders folders) const {
    auto located = LocateFile(fileName, folders);
    return located ? std::optional(std::move(located->path)) : std::nullopt;
}

std::optional<ModuleLibrary::LocatedFile> ModuleLibrary::LocateFile(std::string_view fileName,
                                                                    ModuleFolders folders) const {
    // Module names are plain file names; one that tries to reach another
    // folder is not found anywhere.
    const std::string name = Utf8FromAnsi(fileName);
    if (name.empty() || name.find_first_of("/\\") != std::string::npos) {
        return std::nullopt;
    }
    const std::string* candidates[] = {&places_.programDir, &places_.moduleDir,
                                       &places_.altModuleDir};
    // The places are tried in the order programDir, moduleDir, altModuleDir, and the enum cuts the
    // list from its end: ProgramOnly searches programDir alone.
    const std::size_t count = folders == ModuleFolders::All                 ? 3
                              : folders == ModuleFolders::ProgramAndModules ? 2
                                                                            : 1;
    for (const std::string* folder : std::span(candidates, count)) {
        if (folder->empty()) {
            continue;
        }
        // The name as written is tried first, and its identity taken with the
        // same look; other spellings need the folder's listing.
        LocatedFile located{JoinPath(*folder, name), {}};
        if (StatIdentity(located.path, located.identity)) {
            return located;
        }
        if (const auto found = FindFileNoCase(*folder, name)) {
            located.path = JoinPath(*folder, *found);
            StatIdentity(located.path, located.identity);
            return located;
        }
    }
    return std::nullopt;
}

ModuleLibrary::LocatedFile ModuleLibrary::LocateOrFail(std::string_view fileName) const {
    auto located = LocateFile(fileName, ModuleFolders::All);
    if (!located) {
        // A module found in no place ends the run rather than giving an empty result.
        throw FatalError("Could not open neccessary file to run QVL (" + Utf8FromAnsi(fileName) +
                         ")!");
    }
    return *std::move(located);
}

std::shared_ptr<const ModuleLibrary::OpenModule> ModuleLibrary::Module(std::string_view fileName) {
    const LocatedFile located = LocateOrFail(fileName);
    // The loader runs only when the cache has no entry for this path and identity. Building the
    // ModuleDirectory inside it means a damaged file raises ModuleFormatError from the loader.
    return modules_.Get(located.path, located.identity, [](ReadOnlyFile file) {
        // The file is held by a shared pointer because ReaderAt hands it on to each BlockReader.
        auto shared = std::make_shared<const ReadOnlyFile>(std::move(file));
        ModuleDirectory directory(*shared);
        return OpenModule{std::move(shared), std::move(directory), nullptr, nullptr};
    });
}

std::shared_ptr<const ModuleDirectory> ModuleLibrary::Directory(std::string_view fileName) {
    const auto module = Module(fileName);
    // The aliasing constructor points at the directory but shares ownership of the whole
    // OpenModule, so the directory stays valid while the caller holds it.
    return {module, &module->directory};
}

BlockLocation ModuleLibrary::FindIn(const OpenModule& module, std::string_view fileName,
                                    std::string_view name, bool mustExist) {
    // Directory names are compared as code page 850 bytes, so the Windows-1252 name is converted
    // before the lookup.
    const auto record = module.directory.Find(AnsiToDos(name));
    // Checking Enabled first avoids building the UTF-8 name when logging is off.
    if (ModulesLog().Enabled()) {
        ModulesLog().Write(Utf8FromAnsi(name), " in ", module.file->Path(),
                           record ? ": found" : ": not found");
    }
    if (record) {
        return {record->offset, record->aux};
    }
    if (mustExist) {
        throw FatalError("Illegal link \"" + Utf8FromAnsi(name) + "\" in " +
                         Utf8FromAnsi(fileName));
    }
    // A default BlockLocation carries kNotFound, for which Found is false.
    return {};
}

BlockLocation ModuleLibrary::FindBlock(std::string_view fileName, std::string_view name,
                                       bool mustExist) {
    return FindIn(*Module(fileName), fileName, name, mustExist);
}

BlockReader ModuleLibrary::ReaderAt(std::shared_ptr<const ReadOnlyFile> file, ByteOffset offset) {
    // An offset equal to the file size is accepted and gives a reader at the end of the file.
    // Negative offsets are rejected, including the kNotFound and kBlockInArchive markers.
    if (offset < ByteOffset(0) || offset.Value() > file->Size()) {
        throw ModuleFormatError(
            "a block at byte " + std::to_string(offset.Value()) + " lies outside the file",
            file->Path());
    }
    return BlockReader(std::move(file), offset.Value(), section_);
}

BlockReader ModuleLibrary::OpenAt(std::string_view fileName, ByteOffset offset) {
    return ReaderAt(Module(fileName)->file, offset);
}

BlockReader ModuleLibrary::OpenBlock(std::string_view fileName, std::string_view link) {
    std::string name(fileName);
    auto module = Module(name);
    // A miss in the requested module is not fatal here.
    BlockLocation location =
        FindIn(*module, name, std::string(kLinkPrefix) + std::string(link), false);
    if (!location.Found()) {
        name = kGeneralIndex;
        module = Module(name);
        // The fallback lookup passes mustExist, so a general index that lacks the error link is
        // fatal.
        location = FindIn(*module, name, std::string(kLinkPrefix) + std::string(kErrorLink), true);
    }
    // A plain offset is read from the module itself. Only the archive marker takes the path below,
    // where aux is the archive entry number.
    if (location.offset != kBlockInArchive) {
        return ReaderAt(module->file, FieldAs<ByteOffset>(location.offset));
    }
    const std::string& path = module->file->Path();
    if (!archiveSource_) {
        throw IoError("The block \"" + Utf8FromAnsi(link) +
                      "\" is held in an archive that cannot be read: " + path);
    }
    // The unpacked file is read from its first byte.
    return ReaderAt(
        std::make_shared<const ReadOnlyFile>(archiveSource_(path, location.aux.Value())),
        ByteOffset(0));
}

std::string ModuleLibrary::ReadKeyValue(std::string_view fileName, std::string_view key) {
    const auto module = Module(fileName);
    const BlockLocation location = FindIn(*module, fileName, "[" + std::string(key) + "]", false);
    if (!location.Found()) {
        // The literal "<err>" is returned instead of raising an error, so callers receive it as
        // the value.
        return "<err>";
    }
    return ReaderAt(module->file, FieldAs<ByteOffset>(location.offset)).ReadLongLine();
}

std::shared_ptr<const GameRecords> ModuleLibrary::GameIndex(std::string_view fileName) {
    return GamesOf(*Module(fileName), fileName);
}

const std::shared_ptr<const GameRecords>& ModuleLibrary::GamesOf(const OpenModule& module,
                                                                 std::string_view fileName) {
    if (!module.games) {
        // The "index" record is required. Its offset is a 0-based index of 72-byte records and its
        // aux is the number of games.
        const BlockLocation location = FindIn(module, fileName, "index", true);
        const ReadOnlyFile& file = *module.file;
        const GameRecordIndex first = FieldAs<GameRecordIndex>(location.offset);
        const GameCount count = FieldAs<GameCount>(location.aux);
        const std::int64_t start = ByteOffsetOf(first).Value();
        const std::int64_t length = std::int64_t{count.Value()} * kGameRecordSize;
        // A first index of 3 and 10 games give bytes 216 to 935, so the file must be at least 936
        // bytes long. Negative values are refused before anything is read.
        if (first < GameRecordIndex(0) || count < GameCount(0) || start + length > file.Size()) {
            throw ModuleFormatError("the game index lies outside the file", file.Path());
        }
        // games is mutable, so the records are stored in the cached module through a const
        // reference and built once per version of the file.
        module.games = std::make_shared<const GameRecords>(file, start,
                                                           static_cast<std::size_t>(count.Value()));
    }
    return module.games;
}

std::shared_ptr<const GameNameIndex> ModuleLibrary::SearchableGameIndex(std::string_view fileName) {
    const auto module = Module(fileName);
    if (!module->searchableGames) {
        // Built from the records GamesOf keeps, so the "index" lookup and bounds check run once
        // for both.
        module->searchableGames = std::make_shared<const GameNameIndex>(GamesOf(*module, fileName));
    }
    return module->searchableGames;
}

}  // namespace qvl
