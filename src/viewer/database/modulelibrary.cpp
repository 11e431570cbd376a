#include "viewer/database/modulelibrary.h"

#include <span>
#include <utility>

#include "common/codepage.h"
#include "common/fatalerror.h"
#include "common/ioerror.h"
#include "common/paths.h"

namespace qvl {
namespace {

constexpr std::string_view kLinkPrefix = "\xDF";  // "ß" in Windows-1252
constexpr std::string_view kGeneralIndex = "genind.qvm";
constexpr std::string_view kErrorLink = "errlink";

}  // namespace

std::string ModuleFileName(std::string_view name) {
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
    places_.altModuleDir = folder.empty() ? folder : WithTrailingSlash(std::move(folder));
}

std::optional<std::string> ModuleLibrary::Locate(std::string_view fileName,
                                                 ModuleFolders folders) const {
    // Module names are plain file names; one that tries to reach another
    // folder is not found anywhere.
    const std::string name = Utf8FromAnsi(fileName);
    if (name.find_first_of("/\\") != std::string::npos) {
        return std::nullopt;
    }
    const std::string* candidates[] = {&places_.programDir, &places_.moduleDir,
                                       &places_.altModuleDir};
    const std::size_t count = folders == ModuleFolders::All                 ? 3
                              : folders == ModuleFolders::ProgramAndModules ? 2
                                                                            : 1;
    for (const std::string* folder : std::span(candidates, count)) {
        if (folder->empty()) {
            continue;
        }
        if (const auto found = FindFileNoCase(*folder, name)) {
            return JoinPath(*folder, *found);
        }
    }
    return std::nullopt;
}

std::string ModuleLibrary::LocateOrFail(std::string_view fileName) const {
    auto path = Locate(fileName);
    if (!path) {
        throw FatalError("Could not open neccessary file to run QVL (" + Utf8FromAnsi(fileName) +
                         ")!");
    }
    return *std::move(path);
}

std::shared_ptr<const ModuleDirectory> ModuleLibrary::Directory(std::string_view fileName) {
    return directories_.Get(LocateOrFail(fileName),
                            [](const ReadOnlyFile& file) { return ModuleDirectory(file); });
}

BlockLocation ModuleLibrary::FindBlock(std::string_view fileName, std::string_view name,
                                       bool mustExist) {
    const auto record = Directory(fileName)->Find(AnsiToDos(name));
    if (record) {
        return {record->offset, record->aux};
    }
    if (mustExist) {
        throw FatalError("Illegal link \"" + Utf8FromAnsi(name) + "\" in " +
                         Utf8FromAnsi(fileName));
    }
    return {};
}

BlockReader ModuleLibrary::OpenFileAt(ReadOnlyFile file, std::int64_t offset) {
    if (offset < 0 || offset > file.Size()) {
        throw IoError("Damaged module (block at " + std::to_string(offset) +
                      " lies outside the file): " + file.Path());
    }
    return BlockReader(std::move(file), offset, section_);
}

BlockReader ModuleLibrary::OpenAt(std::string_view fileName, std::int64_t offset) {
    return OpenFileAt(ReadOnlyFile(LocateOrFail(fileName)), offset);
}

BlockReader ModuleLibrary::OpenBlock(std::string_view fileName, std::string_view link) {
    std::string module(fileName);
    BlockLocation location = FindBlock(module, std::string(kLinkPrefix) + std::string(link), false);
    if (!location.Found()) {
        module = kGeneralIndex;
        location = FindBlock(module, std::string(kLinkPrefix) + std::string(kErrorLink), true);
    }
    const std::string path = LocateOrFail(module);
    if (location.offset != kBlockInArchive) {
        return OpenFileAt(ReadOnlyFile(path), location.offset);
    }
    if (!archiveSource_) {
        throw IoError("The block \"" + Utf8FromAnsi(link) +
                      "\" is held in an archive that cannot be read: " + path);
    }
    return OpenFileAt(ReadOnlyFile(archiveSource_(path, location.aux)), 0);
}

std::string ModuleLibrary::ReadKeyValue(std::string_view fileName, std::string_view key) {
    const BlockLocation location = FindBlock(fileName, "[" + std::string(key) + "]", false);
    if (!location.Found()) {
        return "<err>";
    }
    return OpenAt(fileName, location.offset).ReadLongLine();
}

ModuleLibrary::GameIndexSpan ModuleLibrary::LocateGameIndex(std::string_view fileName) {
    const BlockLocation location = FindBlock(fileName, "index", true);
    ReadOnlyFile file(LocateOrFail(fileName));
    const std::int64_t start = std::int64_t{location.offset} * kGameRecordSize;
    const std::int64_t length = std::int64_t{location.aux} * kGameRecordSize;
    if (location.offset < 0 || location.aux < 0 || start + length > file.Size()) {
        throw IoError("Damaged module (the game index lies outside the file): " + file.Path());
    }
    return {std::move(file), start, location.aux};
}

std::shared_ptr<const GameNameIndex> ModuleLibrary::SearchableGameIndex(std::string_view fileName) {
    return searchIndexes_.Get(LocateOrFail(fileName), [this, fileName](const ReadOnlyFile&) {
        return GameNameIndex(ReadGameIndex(fileName));
    });
}

GameRecords ModuleLibrary::ReadGameIndex(std::string_view fileName) {
    const GameIndexSpan index = LocateGameIndex(fileName);
    GameRecords games(static_cast<std::size_t>(index.count));
    index.file.ReadExactlyAt(index.start, games.Data(),
                             static_cast<std::size_t>(index.count) * kGameRecordSize);
    return games;
}

}  // namespace qvl
