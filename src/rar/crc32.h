// CRC-32 (the polynomial 0xEDB88320 of ZIP, RAR and PNG), as RAR archives
// store it for every header and every file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace qvl {

// Continues a CRC over more bytes; start with crc = 0.
std::uint32_t Crc32(std::uint32_t crc, const void* data, std::size_t size);

inline std::uint32_t Crc32(std::string_view bytes) {
    return Crc32(0, bytes.data(), bytes.size());
}

}  // namespace qvl
