// Feeds any text to the REGEDIT4 settings reader, as a settings file a user
// edited or a damaged disk left: the reader must accept it or say where it
// fails, and what it accepted must write out and read back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/regeditformat.h"

namespace {

constexpr std::string_view kRoot = "HKEY_CURRENT_USER";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    qvl::RegistryKey root;
    std::string error;
    if (!qvl::ParseRegedit(text, kRoot, root, error)) {
        if (error.empty()) {
            std::abort();
        }
        return 0;
    }
    const std::string written = qvl::FormatRegedit(root, kRoot);
    qvl::RegistryKey again;
    if (!qvl::ParseRegedit(written, kRoot, again, error) ||
        qvl::FormatRegedit(again, kRoot) != written) {
        std::abort();
    }
    return 0;
}
