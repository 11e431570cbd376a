// The error codes that the component reports through OnError.
#pragma once

namespace qvl {

inline constexpr int kRarEndArchive = 10;
inline constexpr int kRarNoMemory = 11;
inline constexpr int kRarBadData = 12;  // CRC error: the data, or the archive, is damaged
inline constexpr int kRarBadArchive = 13;
inline constexpr int kRarUnknownFormat = 14;
inline constexpr int kRarOpenError = 15;
inline constexpr int kRarCreateError = 16;
inline constexpr int kRarCloseError = 17;
inline constexpr int kRarReadError = 18;
inline constexpr int kRarWriteError = 19;
inline constexpr int kRarSmallBuffer = 20;
// Encrypted entries cannot be decrypted here; the code follows the ones above.
inline constexpr int kRarEncryptedUnsupported = 22;

}  // namespace qvl
