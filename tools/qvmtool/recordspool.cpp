/*
 * Collects appended bytes in a string and, once the string passes the limit, moves it to an
 * unnamed temporary file and starts buffering again. WriteTo replays the file and then the
 * remaining buffer, which reproduces the append order. The size counts every byte ever appended,
 * wherever it now lies.
 */
#include "recordspool.h"

#include <cerrno>
#include <cstring>

#include "common/ioerror.h"

namespace qvl {
namespace {

[[noreturn]] void Fail(const char* what) {
    throw IoError(std::string(what) + " a temporary file: " + std::strerror(errno));
}

}  // namespace

void RecordSpool::Append(std::string_view bytes) {
    buffer_ += bytes;
    size_ += bytes.size();
    // The test is strict: with a 1 MiB limit, exactly 1 MiB stays in memory and one more byte
    // spills the whole buffer.
    if (buffer_.size() > limit_) {
        Spill();
    }
}

void RecordSpool::Spill() {
    if (!file_) {
        // The file is made only on the first spill, and Closer closes it with the spool.
        file_.reset(std::tmpfile());
        if (!file_) {
            Fail("Cannot create");
        }
    }
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_.get()) != buffer_.size()) {
        Fail("Cannot write");
    }
    buffer_.clear();
}

void RecordSpool::WriteTo(std::ostream& out) {
    if (file_) {
        // Flushing before the seek puts buffered writes into the file before it is read back from
        // the start.
        if (std::fflush(file_.get()) != 0 || std::fseek(file_.get(), 0, SEEK_SET) != 0) {
            Fail("Cannot read back");
        }
        char chunk[1 << 16];
        std::size_t read = 0;
        while ((read = std::fread(chunk, 1, sizeof chunk, file_.get())) > 0) {
            out.write(chunk, static_cast<std::streamsize>(read));
        }
        if (std::ferror(file_.get())) {
            Fail("Cannot read back");
        }
    }
    // The in-memory tail was appended after everything in the file, so it goes last.
    out.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
}

}  // namespace qvl
