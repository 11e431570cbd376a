#pragma once

#include <cstdint>
#include <string>

namespace qvl {

// The two kinds of value the programs store: text (REG_SZ) and 32-bit numbers
// (REG_DWORD). Texts are UTF-8.
struct RegistryValue {
    enum class Type { String, Number };

    Type type = Type::String;
    std::string text;
    std::uint32_t number = 0;

    static RegistryValue String(std::string text) { return {Type::String, std::move(text), 0}; }
    static RegistryValue Number(std::uint32_t number) { return {Type::Number, {}, number}; }

    bool operator==(const RegistryValue&) const = default;
};

}  // namespace qvl
