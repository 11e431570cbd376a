#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "rar/trar.h"
#include "viewer/database/modulelibrary.h"

namespace qvl {

// The folder below the temporary folder that archived files are unpacked into.
inline constexpr const char* kRarTempFolder = "QVL_RAR.TMP/";

// What the main window shows on its tab area while a block is unpacked.
inline constexpr std::string_view kDecompressingText = "Decompressing...";

// Shows (true) or hides (false) the notice.
using DecompressingNotice = std::function<void(bool visible)>;

// The temporary folder, asked for when a block is unpacked: a folder that
// cannot be used fails that read, not the start of the viewer.
using TempDirSource = std::function<std::string()>;

// Unpacks blocks held in a module's archive through the given component (its
// events report any error) into tempDir + kRarTempFolder, where the block's
// file is then read. The component must outlive the source.
ArchiveBlockSource MakeRarBlockSource(TRAR& rar, TempDirSource tempDir, DecompressingNotice notice);

}  // namespace qvl
