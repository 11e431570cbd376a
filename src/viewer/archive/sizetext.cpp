#include "viewer/archive/sizetext.h"

namespace qvl {
namespace {

// n / unit rounded to the nearest, halves to the even neighbour; n > 0.
std::int64_t RoundedQuotient(std::int64_t n, std::int64_t unit) {
    std::int64_t quotient = n / unit;
    const std::int64_t twiceRest = 2 * (n % unit);
    if (twiceRest > unit || (twiceRest == unit && quotient % 2 != 0)) {
        ++quotient;
    }
    return quotient;
}

}  // namespace

std::string SizeText(std::int64_t bytes) {
    constexpr std::int64_t kKilo = 1024;
    constexpr std::int64_t kMega = 1024 * 1024;
    if (bytes <= 102399) {
        return std::to_string(bytes);
    }
    if (bytes >= 10 * kMega) {
        return std::to_string(RoundedQuotient(bytes, kMega)) + "M";
    }
    return std::to_string(RoundedQuotient(bytes, kKilo)) + "k";
}

}  // namespace qvl
