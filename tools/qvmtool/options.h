#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "commands.h"
#include "viewer/database/section.h"

namespace qvl {

// A command's arguments: positional ones first, then "--name value" options
// and "--flag" switches, each named in advance. Anything else is a usage error.
class Options {
  public:
    Options(const Arguments& args, std::size_t positional, const std::set<std::string>& valued,
            const std::set<std::string>& flags = {});

    const std::string& Positional(std::size_t index) const { return positional_[index]; }
    std::optional<std::string> Value(const std::string& name) const;
    std::vector<std::string> Values(const std::string& name) const;  // a repeatable option
    bool Flag(const std::string& name) const { return flags_.contains(name); }
    // A whole number from min to max, or the fallback when the option is absent.
    long Number(const std::string& name, long min, long max, long fallback) const;
    // "--cheatlng english|german|both", English when absent.
    CheatLanguage CheatLng() const;

  private:
    std::vector<std::string> positional_;
    std::multimap<std::string, std::string> values_;
    std::set<std::string> flags_;
};

}  // namespace qvl
