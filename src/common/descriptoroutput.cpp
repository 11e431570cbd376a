/*
 * Buffers output in one 64 KiB block and writes it to the descriptor when it fills, when a piece
 * does not fit, or on a flush. Failures leave as IoError, so sync() only ever returns 0.
 */
#include "common/descriptoroutput.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/ioerror.h"

namespace qvl {
namespace {

constexpr std::size_t kBufferSize = 1 << 16;

}  // namespace

DescriptorOutput::DescriptorOutput(int fd, std::string path)
    : fd_(fd), path_(std::move(path)), buffer_(new char[kBufferSize]) {
    setp(buffer_.get(), buffer_.get() + kBufferSize);
}

void DescriptorOutput::WriteOut(const char* data, std::size_t count) {
    while (count > 0) {
        // The loop is needed because write may take only part of the data. An interrupted call is
        // retried, and a write of zero bytes is reported as no space left.
        const ssize_t wrote = ::write(fd_, data, count);
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        if (wrote <= 0) {
            throw IoError("Cannot write " + path_ + ": " +
                          std::strerror(wrote < 0 ? errno : ENOSPC));
        }
        data += wrote;
        count -= static_cast<std::size_t>(wrote);
    }
}

void DescriptorOutput::Drain() {
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    // The buffer counts as empty before the write, so that a failed write is
    // not repeated by a later flush.
    setp(buffer_.get(), buffer_.get() + kBufferSize);
    WriteOut(buffer_.get(), pending);
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
    Drain();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

std::streamsize DescriptorOutput::xsputn(const char* data, std::streamsize count) {
    const auto size = static_cast<std::size_t>(count);
    if (size <= static_cast<std::size_t>(epptr() - pptr())) {
        std::memcpy(pptr(), data, size);
        pbump(static_cast<int>(size));
        return count;
    }
    Drain();
    // With 40 KiB pending and 30 KiB to add, only 24 KiB are free, so the 40 KiB are written out
    // and the 30 KiB are copied into the emptied buffer. A 70 KiB piece is written directly.
    if (size < kBufferSize) {
        std::memcpy(pptr(), data, size);
        pbump(static_cast<int>(size));
    } else {  // large pieces go straight to the file rather than through the buffer
        WriteOut(data, size);
    }
    return count;
}

int DescriptorOutput::sync() {
    Drain();
    return 0;
}

}  // namespace qvl
