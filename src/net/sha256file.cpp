/*
 * Hashes a file with OpenSSL's EVP interface, reading it in 64 KiB chunks, and returns the digest
 * as lower-case hex. The descriptor and the digest context belong to RAII owners, so both are
 * released on every return path.
 */
#include "net/sha256file.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <array>
#include <memory>

#include "common/filedescriptor.h"

namespace qvl::net {
namespace {

// Lets unique_ptr release the context through EVP_MD_CTX_free.
struct DigestFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::string Hex(const unsigned char* bytes, unsigned int count) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    for (unsigned int i = 0; i < count; ++i) {
        text += kHex[bytes[i] >> 4];
        text += kHex[bytes[i] & 15];
    }
    return text;
}

}  // namespace

std::string Sha256OfFile(const std::string& path) {
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    const std::unique_ptr<EVP_MD_CTX, DigestFree> context(EVP_MD_CTX_new());
    // A file that cannot be opened, a context that cannot be made, and a failed init all give the
    // empty string.
    if (!file.Valid() || !context || EVP_DigestInit_ex(context.get(), EVP_sha256(), nullptr) != 1) {
        return {};
    }
    std::array<char, 1 << 16> buffer;
    for (;;) {
        const ssize_t count = ::read(file.Get(), buffer.data(), buffer.size());
        // A read error gives the empty string, not the digest of the part read so far.
        if (count < 0) {
            return {};
        }
        if (count == 0) {
            break;
        }
        EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(count));
    }
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest;
    unsigned int size = 0;
    EVP_DigestFinal_ex(context.get(), digest.data(), &size);
    // SHA-256 gives 32 bytes, so the text has 64 characters, the length IsSha256Text accepts.
    return Hex(digest.data(), size);
}

}  // namespace qvl::net
