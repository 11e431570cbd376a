// Switches the calling thread's character type to UTF-8 while it lives.
// libarchive turns the UTF-16 names of RAR 4 archives into the locale's
// multibyte text; under the C locale of a program that never chose one, any
// name outside ASCII would be lost, and it could not be compared with ours.
#pragma once

#include <locale.h>

namespace qvl {

class Utf8ThreadLocale {
  public:
    Utf8ThreadLocale();
    ~Utf8ThreadLocale();
    Utf8ThreadLocale(const Utf8ThreadLocale&) = delete;
    Utf8ThreadLocale& operator=(const Utf8ThreadLocale&) = delete;

  private:
    locale_t previous_ = nullptr;  // nothing when the switch was not possible
};

}  // namespace qvl
