/*
 * Turns the update catalogue text into a Catalogue of servers, wanted components and boxes. Read
 * cuts the text into lines and passes each, split into fields, to ReadLine, which acts on the
 * keyword. ReadModule asks Wanted about the program directory, then checks the file name and hash
 * before listing a component. A number that does not parse ends reading, with conversionError set.
 * Any other bad line only adds a Refused box.
 */
#include "viewer/updates/cataloguereader.h"

#include <charconv>
#include <optional>

#include "common/casefold.h"
#include "common/dosdatetime.h"
#include "common/paths.h"
#include "viewer/updates/catalogueline.h"

namespace qvl {
namespace {

constexpr std::string_view kShaPrefix = "sha256:";
constexpr std::size_t kShaDigits = 64;

enum Field { kKeyword, kFirst };
// A "module" line's fields after the keyword.
enum ModuleField { kLocalFile = 1, kStamp, kSystem, kName, kFile, kSize, kHash };

// A decimal whole number with an optional sign; nothing for anything else,
// the empty text included.
std::optional<std::int32_t> DecimalNumber(std::string_view text) {
    // from_chars takes a leading '-' but not a '+', so the '+' is dropped here: "+12" gives 12.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, a value outside int32 and trailing text such as "12a" all give nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::string ConversionError(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

// The hash a "module" line may carry, in lower case; nothing when the field
// is there but is not one.
std::optional<std::string> Sha256Field(const std::string& field) {
    // A missing hash is allowed and yields an empty string, which the component then carries as
    // its sha256.
    if (field.empty()) {
        return std::string();
    }
    if (!field.starts_with(kShaPrefix) || field.size() != kShaPrefix.size() + kShaDigits) {
        return std::nullopt;
    }
    std::string hex = field.substr(kShaPrefix.size());
    for (char& c : hex) {
        if (c >= 'A' && c <= 'F') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return std::nullopt;
        }
    }
    return hex;
}

// Fields 1 to 10 fill the server's members in their declared order. SplitCatalogueLine always
// gives 20 fields, so these indexes exist.
CatalogueServer ServerOf(const std::vector<std::string>& f) {
    return {f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9], f[10]};
}

Catalogue Broken(const std::string& why) {
    Catalogue catalogue;
    // Only this box is set: complete stays false, and there are no servers or components.
    catalogue.boxes.push_back({CatalogueBox::Kind::Refused, why});
    return catalogue;
}

}  // namespace

Catalogue CatalogueReader::Read(std::string_view text) const {
    if (text.size() > kMaxCatalogueBytes) {
        return Broken("The update catalogue is larger than 1 MB and was not read.");
    }
    Catalogue catalogue;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.size() > kMaxCatalogueLine) {
            return Broken("The update catalogue has a line longer than 64 KB and was not read.");
        }
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        // A last line with no newline is still read. An empty line has an empty keyword, which
        // ReadLine ignores.
        if (!ReadLine(SplitCatalogueLine(line), catalogue)) {
            break;
        }
    }
    return catalogue;
}

bool CatalogueReader::ReadLine(const std::vector<std::string>& fields, Catalogue& catalogue) const {
    const std::string& keyword = fields[kKeyword];
    if (keyword == "end") {
        catalogue.complete = true;
    } else if (keyword == "notice") {
        catalogue.boxes.push_back({CatalogueBox::Kind::Notice, fields[kFirst]});
    } else if (keyword == "message") {
        // A message counts only after a "quit" line or an "abort" line of another version.
        // Messages before that line are dropped, so line order matters.
        if (catalogue.quit) {
            catalogue.boxes.push_back({CatalogueBox::Kind::Message, fields[kFirst]});
        }
    } else if (keyword == "abort") {
        // Once quit is set it stays set. An "abort" naming "1.42" itself changes nothing.
        catalogue.quit = catalogue.quit || fields[kFirst] != kCatalogueVersion;
    } else if (keyword == "quit") {
        catalogue.quit = true;
    } else if (keyword == "server") {
        ReadServer(fields, catalogue);
    } else if (keyword == "module") {
        return ReadModule(fields, catalogue);
    }
    return true;
}

// Only the schemes our client speaks; a server of another type could lead the
// download anywhere.
void CatalogueReader::ReadServer(const std::vector<std::string>& fields, Catalogue& catalogue) {
    const CatalogueServer server = ServerOf(fields);
    if (server.type == "http" || server.type == "https" || server.type == "ftp") {
        catalogue.servers.push_back(server);
        return;
    }
    catalogue.boxes.push_back({CatalogueBox::Kind::Refused,
                               "The server \"" + server.name + "\" was left out: its type \"" +
                                   server.type + "\" is not http, https or ftp."});
}

bool CatalogueReader::ReadModule(const std::vector<std::string>& f, Catalogue& catalogue) const {
    // The stamp is parsed first because Wanted compares it with the file on disk.
    const std::optional<std::int32_t> stamp = DecimalNumber(f[kStamp]);
    if (!stamp) {
        catalogue.conversionError = ConversionError(f[kStamp]);
        return false;
    }
    if (!Wanted(f[kLocalFile], *stamp, f[kSystem])) {
        return true;
    }
    // The size is parsed only for wanted components, so a bad size on a line the user does not
    // need stops nothing.
    const std::optional<std::int32_t> size = DecimalNumber(f[kSize]);
    if (!size) {
        catalogue.conversionError = ConversionError(f[kSize]);
        return false;
    }
    const std::optional<std::string> hash = Sha256Field(f[kHash]);
    std::optional<std::string> refusal = DownloadNameRefusal(f[kFile]);
    // A bad file name is reported in preference to a bad hash.
    if (!refusal && !hash) {
        refusal = "its check sum is not \"sha256:\" and 64 hex digits";
    }
    if (refusal) {
        catalogue.boxes.push_back({CatalogueBox::Kind::Refused,
                                   "The component \"" + f[kName] + "\" was left out: its file \"" +
                                       f[kFile] + "\" cannot be downloaded, because " + *refusal +
                                       "."});
        return true;
    }
    catalogue.components.push_back({f[kName], f[kSystem], f[kFile], *size, *hash});
    return true;
}

// Missing from the program directory, or there in another version; and in
// either case of a system the user updates.
bool CatalogueReader::Wanted(const std::string& localFile, std::int32_t stamp,
                             const std::string& system) const {
    const std::optional<std::string> onDisk = FindFileNoCase(context_.programDir, localFile);
    const bool differs =
        !onDisk || (stamp != 0 && FileDosDateTime(JoinPath(context_.programDir, *onDisk)) !=
                                      static_cast<std::uint32_t>(stamp));
    // The system is folded with FoldAZ because the context's callback expects the name in upper
    // case.
    return differs && context_.systemUpdated(FoldAZ(system));
}

}  // namespace qvl
