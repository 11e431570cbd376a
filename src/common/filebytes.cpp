#include "common/filebytes.h"

#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>

#include "common/ioerror.h"

namespace qvl {
namespace {

// The mapped ranges that a bus error may hit, kept where the signal handler
// can read them without taking a lock: a slot is free while its start is 0.
struct GuardedRange {
    std::atomic<std::uintptr_t> start{0};
    std::atomic<std::uintptr_t> end{0};
};

constexpr int kGuardedRanges = 256;
GuardedRange guardedRanges[kGuardedRanges];
std::mutex guardMutex;  // for claiming and freeing slots, never in the handler
const auto pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
struct sigaction previousBusAction {};

// A read of a mapped page past the end of a file that has shrunk raises
// SIGBUS. For pages of our ranges the handler maps a page of zeros in its
// place, and the read is retried; any other bus error goes to the handler
// that was there before.
void OnBusError(int /*signal*/, siginfo_t* info, void* /*context*/) {
    const auto address = reinterpret_cast<std::uintptr_t>(info->si_addr);
    for (const GuardedRange& range : guardedRanges) {
        const std::uintptr_t start = range.start.load(std::memory_order_acquire);
        if (start != 0 && address >= start && address < range.end.load()) {
            void* page = reinterpret_cast<void*>(address & ~(pageSize - 1));
            if (::mmap(page, pageSize, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) !=
                MAP_FAILED) {
                return;
            }
        }
    }
    ::sigaction(SIGBUS, &previousBusAction, nullptr);  // the retried read ends there
}

bool InstallBusHandler() {
    struct sigaction action {};
    action.sa_sigaction = OnBusError;
    action.sa_flags = SA_SIGINFO | SA_NODEFER;
    sigemptyset(&action.sa_mask);
    return ::sigaction(SIGBUS, &action, &previousBusAction) == 0;
}

// Claims a slot for the range; false when none is free.
bool Guard(const void* mapping, std::size_t length) {
    const std::lock_guard lock(guardMutex);
    static const bool installed = InstallBusHandler();
    if (!installed) {
        return false;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    for (GuardedRange& range : guardedRanges) {
        if (range.start.load() == 0) {
            range.end.store(start + length);
            range.start.store(start, std::memory_order_release);
            return true;
        }
    }
    return false;
}

void Unguard(const void* mapping) {
    const std::lock_guard lock(guardMutex);
    const auto start = reinterpret_cast<std::uintptr_t>(mapping);
    for (GuardedRange& range : guardedRanges) {
        if (range.start.load() == start) {
            range.start.store(0, std::memory_order_release);
            return;
        }
    }
}

}  // namespace

FileBytes::FileBytes(const ReadOnlyFile& file, std::int64_t offset, std::size_t size) {
    if (offset < 0 || static_cast<std::uint64_t>(file.Size()) < size ||
        offset > file.Size() - static_cast<std::int64_t>(size)) {
        throw IoError("Read outside the file " + file.Path());
    }
    if (size >= kMapThreshold && Map(file, offset, size)) {
        return;
    }
    buffer_ = std::make_unique_for_overwrite<unsigned char[]>(size);
    file.ReadExactlyAt(offset, buffer_.get(), size);
    data_ = buffer_.get();
    size_ = size;
}

bool FileBytes::Map(const ReadOnlyFile& file, std::int64_t offset, std::size_t size) {
    const auto page = static_cast<std::int64_t>(pageSize);
    const std::int64_t mapStart = offset - offset % page;
    const std::size_t length = size + static_cast<std::size_t>(offset - mapStart);
    void* mapping = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE, file.Descriptor(), mapStart);
    if (mapping == MAP_FAILED) {
        return false;
    }
    if (!Guard(mapping, length)) {
        ::munmap(mapping, length);
        return false;
    }
    mapping_ = mapping;
    mappingLength_ = length;
    data_ = static_cast<const unsigned char*>(mapping) + (offset - mapStart);
    size_ = size;
    return true;
}

FileBytes::~FileBytes() {
    Release();
}

FileBytes::FileBytes(FileBytes&& other) noexcept
    : data_(std::exchange(other.data_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      mapping_(std::exchange(other.mapping_, nullptr)),
      mappingLength_(std::exchange(other.mappingLength_, 0)),
      buffer_(std::move(other.buffer_)) {}

FileBytes& FileBytes::operator=(FileBytes&& other) noexcept {
    if (this != &other) {
        Release();
        data_ = std::exchange(other.data_, nullptr);
        size_ = std::exchange(other.size_, 0);
        mapping_ = std::exchange(other.mapping_, nullptr);
        mappingLength_ = std::exchange(other.mappingLength_, 0);
        buffer_ = std::move(other.buffer_);
    }
    return *this;
}

void FileBytes::Release() noexcept {
    if (mapping_ != nullptr) {
        Unguard(mapping_);
        ::munmap(mapping_, mappingLength_);
        mapping_ = nullptr;
    }
    buffer_.reset();
    data_ = nullptr;
    size_ = 0;
}

}  // namespace qvl
