#include "rar/utf8threadlocale.h"

namespace qvl {
namespace {

// Made once and kept for the life of the process, as threads may use it at
// any time.
locale_t Utf8Locale() {
    static const locale_t locale = ::newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return locale;
}

}  // namespace

Utf8ThreadLocale::Utf8ThreadLocale() {
    if (const locale_t utf8 = Utf8Locale()) {
        previous_ = ::uselocale(utf8);
    }
}

Utf8ThreadLocale::~Utf8ThreadLocale() {
    if (previous_) {
        ::uselocale(previous_);
    }
}

}  // namespace qvl
