/*
 * Splits one update catalogue line into fields and judges whether a file name from it may be
 * stored in the download folder. The reader runs every line through the first function and each
 * module's file name through the second.
 */
#include "viewer/updates/catalogueline.h"

namespace qvl {

std::vector<std::string> SplitCatalogueLine(std::string_view line) {
    std::vector<std::string> fields;
    fields.reserve(kCatalogueFields);
    std::size_t start = 0;
    while (fields.size() < kCatalogueFields && start != std::string_view::npos) {
        const std::size_t end = line.find("::", start);
        std::string field(line.substr(start, end == std::string_view::npos ? end : end - start));
        if (!fields.empty()) {
            for (std::size_t at = field.find("\\n"); at != std::string::npos;
                 at = field.find("\\n", at + 1)) {
                field.replace(at, 2, "\r");
            }
        }
        fields.push_back(std::move(field));
        start = end == std::string_view::npos ? end : end + 2;
    }
    // The loop stops at kCatalogueFields, so this only pads with empty fields: "notice::a\nb"
    // gives "notice", then "a", a carriage return and "b" as one field, then 18 empty ones.
    fields.resize(kCatalogueFields);
    return fields;
}

std::optional<std::string> DownloadNameRefusal(std::string_view name) {
    if (name.empty()) {
        return "it is empty";
    }
    if (name.find_first_of("/\\") != std::string_view::npos) {
        return "it names a folder";
    }
    // Any "..", even inside a name such as "a..b", is refused.
    if (name == "." || name.find("..") != std::string_view::npos) {
        return "it leads out of the download folder";
    }
    for (const char c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
            return "it holds control characters";
        }
    }
    return std::nullopt;
}

}  // namespace qvl
