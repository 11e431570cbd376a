// qvmtool rar: writes stored RAR archives and drives TRAR on any RAR archive.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>

#include "commands.h"
#include "common/atomicfile.h"
#include "common/dosdatetime.h"
#include "common/ioerror.h"
#include "rar/trar.h"
#include "rarwriter.h"

namespace qvl {
namespace {

namespace fs = std::filesystem;

// Every malformed rar command throws this text.
constexpr const char* kUsage =
    "create OUT [--rar5] [--base DIR] [--comment TEXT] FILES... | list ARCHIVE | test ARCHIVE | "
    "extract ARCHIVE DEST [--flat|--newer] [NAMES...]";

std::string ReadWholeFile(const fs::path& path) {
    // A file that cannot be opened leaves `in` failed, so the check after copying reports it.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    if (!in) {
        throw IoError("Cannot read " + path.string());
    }
    return bytes.str();
}

// Adds the file or folder (with everything below it, in name order) that
// lies at base / name, stored under name.
void AddPath(RarWriter& writer, RarFormat format, const fs::path& base, const fs::path& name) {
    const fs::path path = base / name;
    // symlink_status does not follow links, so a symbolic link is neither a folder nor a regular
    // file and falls to the last error.
    const fs::file_status status = fs::symlink_status(path);
    RarWriterEntry entry;
    entry.name = RarStoredName(name.generic_string(), format);
    entry.dosTime = FileDosDateTime(path.string());
    if (fs::is_directory(status)) {
        entry.kind = RarEntryKind::Folder;
        // The folder entry is written before its children, so it precedes them in the archive.
        writer.Add(entry);
        std::vector<fs::path> children;
        for (const fs::directory_entry& child : fs::directory_iterator(path)) {
            children.push_back(child.path().filename());
        }
        // directory_iterator has no fixed order; sorting makes archives of the same tree come out
        // identical.
        std::sort(children.begin(), children.end());
        for (const fs::path& child : children) {
            // Children stay relative to base, so their stored names keep the folder prefix.
            AddPath(writer, format, base, name / child);
        }
    } else if (fs::is_regular_file(status)) {
        entry.data = ReadWholeFile(path);
        writer.Add(entry);
    } else if (!fs::exists(status)) {
        throw IoError("No such file or folder: " + path.string());
    } else {
        throw IoError("Only files and folders are archived: " + path.string());
    }
}

// Names are stored as given, so they must stay below the base folder.
fs::path StoredPath(const std::string& name) {
    // Normalising first catches escapes hidden mid-path: "docs/../../x" becomes "../x" and is
    // rejected.
    const fs::path path = fs::path(name).lexically_normal();
    if (path.is_absolute() || path.empty() || *path.begin() == "..") {
        throw IoError("Names are stored below --base DIR and cannot leave it: " + name);
    }
    return path;
}

int Create(const Arguments& args) {
    RarFormat format = RarFormat::Rar4;
    fs::path base = ".";
    std::optional<std::string> comment;
    std::vector<fs::path> names;
    // Index 0 is OUT. Options and names may be mixed. A trailing "--comment" or "--base" with no
    // value falls to the "--" branch and throws.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--rar5") {
            format = RarFormat::Rar5;
        } else if (args[i] == "--comment" && i + 1 < args.size()) {
            comment = args[++i];
        } else if (args[i] == "--base" && i + 1 < args.size()) {
            base = args[++i];
        } else if (args[i].starts_with("--")) {
            throw UsageError(kUsage);
        } else {
            names.push_back(StoredPath(args[i]));
        }
    }
    // An OUT beginning with "-" means the output name was left out, as in "create --rar5 a".
    if (names.empty() || args[0].starts_with("-")) {
        throw UsageError(kUsage);
    }
    // A failure leaves neither a part nor a damaged archive behind.
    AtomicFile file(args[0], 0644);
    // The writer puts the signature and archive header into the file's stream at once.
    RarWriter writer(file.Stream(), format);
    if (comment) {
        // The comment must come before any entry.
        writer.AddComment(*comment);
    }
    for (const fs::path& name : names) {
        AddPath(writer, format, base, name);
    }
    // Finish writes the end block, so Commit publishes only a complete archive.
    writer.Finish();
    file.Commit();
    return 0;
}

std::string DosTimeText(std::uint32_t dos) {
    char text[32];
    // Packed fields: year since 1980 in bits 25–31, month 21–24, day 16–20, hour 11–15, minute
    // 5–10, and two-second steps in bits 0–4, so 29 there prints as 58 seconds.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", (dos >> 25) + 1980,
                  (dos >> 21) & 0x0F, (dos >> 16) & 0x1F, (dos >> 11) & 0x1F, (dos >> 5) & 0x3F,
                  (dos & 0x1F) * 2);
    return text;
}

std::string Hex8(std::uint32_t value) {
    char text[16];
    // Always eight zero-padded upper-case digits, so attribute 0x20 prints "00000020".
    std::snprintf(text, sizeof text, "%08X", value);
    return text;
}

// A component whose errors are printed and remembered.
struct ToolRar {
    TRAR rar;
    bool failed = false;

    explicit ToolRar(const std::string& archive) {
        rar.ArchiveName = archive;
        // The handler captures `this`, so a ToolRar must stay where it was built; each one here is
        // a local that is never copied or moved.
        rar.OnError = [this](TRAR&, int code) {
            failed = true;
            std::cout << "error\t" << code << '\t' << TRAR::ErrorText(code) << '\n';
        };
    }
};

void PrintResult(const RARHeaderData& header, bool result, const char* success) {
    std::cout << (result ? success : "failed") << '\t' << header.FileName << '\n';
}

int List(const Arguments& args) {
    // RunRar lets list and test through only with exactly the archive after the subcommand.
    ToolRar tool(args[1]);
    tool.rar.OnComment = [](TRAR&, const TComment& comment) {
        std::cout << "comment\t" << comment.Text << '\n';
    };
    tool.rar.OnListFile = [](TRAR&, const RARHeaderData& h) {
        // Columns: name, unpacked size, packed size, time, attributes in hex, then "encrypted"
        // when flagged.
        std::cout << h.FileName << '\t' << h.UnpSize << '\t' << h.PackSize << '\t'
                  << DosTimeText(h.FileTime) << '\t' << Hex8(h.FileAttr)
                  << ((h.Flags & kRarEncrypted) ? "\tencrypted" : "") << '\n';
    };
    tool.rar.List();
    // List's own result is not used. Any error reported through OnError makes the exit status 1.
    return tool.failed ? 1 : 0;
}

int Test(const Arguments& args) {
    ToolRar tool(args[1]);
    tool.rar.OnTested = [](TRAR&, const RARHeaderData& h, bool result) {
        PrintResult(h, result, "ok");
    };
    return tool.rar.Test() && !tool.failed ? 0 : 1;
}

int Extract(const Arguments& args) {
    // RunRar guarantees only two words, and extract also needs DEST.
    if (args.size() < 3) {
        throw UsageError(kUsage);
    }
    ToolRar tool(args[1]);
    tool.rar.TargetDir = args[2];
    bool flat = false;
    bool newer = false;
    for (std::size_t i = 3; i < args.size(); ++i) {
        if (args[i] == "--flat") {
            flat = true;
        } else if (args[i] == "--newer") {
            newer = true;
        } else {
            // Any other word, including an unknown "--" word, is taken as a name to extract.
            tool.rar.FilesToExtract.Add(args[i]);
        }
    }
    if (flat && newer) {
        throw UsageError(kUsage);
    }
    tool.rar.OnExtract = [](TRAR&, const RARHeaderData& h, bool result) {
        PrintResult(h, result, "extracted");
    };
    // Without --flat or --newer, plain Extract runs with whatever names were collected.
    const bool ok = flat    ? tool.rar.ExtractFlat()
                    : newer ? tool.rar.ExtractNewer()
                            : tool.rar.Extract();
    return ok && !tool.failed ? 0 : 1;
}

}  // namespace

int RunRar(const Arguments& args) {
    // Every subcommand needs at least one word after it; args[0] is the subcommand.
    if (args.size() < 2) {
        throw UsageError(kUsage);
    }
    const std::string& command = args[0];
    if (command == "create") {
        // Create gets the list without the subcommand, so its OUT is args[0].
        return Create(Arguments(args.begin() + 1, args.end()));
    }
    if (command == "list" && args.size() == 2) {
        return List(args);
    }
    if (command == "test" && args.size() == 2) {
        return Test(args);
    }
    if (command == "extract") {
        return Extract(args);
    }
    throw UsageError(kUsage);
}

}  // namespace qvl
