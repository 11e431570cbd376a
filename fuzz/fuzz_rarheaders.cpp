// Feeds any bytes to the RAR header walker: it must never read outside the
// archive, and every entry it reports must lie inside the file unless it is
// marked as cut off.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "rar/rarheaderwalker.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto size64 = static_cast<std::int64_t>(size);
    const qvl::ReadAtFunction readAt = [&](std::int64_t offset, void* buffer,
                                           std::size_t count) -> std::size_t {
        if (offset < 0 || offset > size64) {
            std::abort();
        }
        const std::size_t available = size - static_cast<std::size_t>(offset);
        const std::size_t n = count < available ? count : available;
        std::memcpy(buffer, data + offset, n);
        return n;
    };
    const auto layout = qvl::WalkRarHeaders(readAt, size64);
    if (!layout) {
        return 0;
    }
    for (const qvl::RarEntryHeader& entry : layout->entries) {
        const bool inside =
            entry.dataOffset >= 0 && entry.dataOffset <= size64 &&
            entry.packedSize <= static_cast<std::uint64_t>(size64 - entry.dataOffset);
        if (!inside && !entry.dataTruncated) {
            std::abort();
        }
    }
    return 0;
}
