/*
 * Splits a command's argument list into a fixed count of leading positional values, then named
 * options with one value each, then bare switches. The constructor does all checking and throws
 * UsageError, so later queries never fail on bad syntax. Value, Values and Flag only look up what
 * was stored. Number and CheatLng parse on top of Value.
 */
#include "options.h"

#include <charconv>

namespace qvl {

Options::Options(const Arguments& args, std::size_t positional, const std::set<std::string>& valued,
                 const std::set<std::string>& flags) {
    std::size_t i = 0;
    // The loop stops once `positional` values are taken. A "--" word met before then is an error,
    // so {"db", "--cheatlng", "german"} with positional 2 throws "missing arguments before
    // --cheatlng".
    for (; i < args.size() && positional_.size() < positional; ++i) {
        if (args[i].starts_with("--")) {
            throw UsageError("missing arguments before " + args[i]);
        }
        positional_.push_back(args[i]);
    }
    if (positional_.size() < positional) {
        throw UsageError("missing arguments");
    }
    for (; i < args.size(); ++i) {
        // A bare word past the positionals gets an empty name. Unless a set names the empty
        // string, it ends in the "unexpected" error.
        const std::string name = args[i].starts_with("--") ? args[i].substr(2) : "";
        // Flags are tested first, so a name in both sets counts as a flag and takes no value.
        if (flags.contains(name)) {
            flags_.insert(name);
        } else if (valued.contains(name) && i + 1 < args.size()) {
            // The multimap keeps every repetition in the order given, which Values relies on.
            values_.emplace(name, args[++i]);
        } else {
            // A known option that is the last word reports its missing value, and anything else is
            // unexpected.
            throw UsageError(valued.contains(name) ? "missing value for " + args[i]
                                                   : "unexpected " + args[i]);
        }
    }
}

std::optional<std::string> Options::Value(const std::string& name) const {
    const auto it = values_.find(name);
    if (it == values_.end()) {
        return std::nullopt;
    }
    return it->second;
}

std::vector<std::string> Options::Values(const std::string& name) const {
    std::vector<std::string> all;
    // Equal keys of a multimap keep insertion order, so the values come back as they were typed.
    for (auto [it, end] = values_.equal_range(name); it != end; ++it) {
        all.push_back(it->second);
    }
    return all;
}

long Options::Number(const std::string& name, long min, long max, long fallback) const {
    const auto text = Value(name);
    if (!text) {
        return fallback;
    }
    long value = 0;
    // from_chars accepts a leading minus but no plus sign or spaces. Text must be consumed
    // entirely: with min 1 and max 10, "7" gives 7, while "7x", "+7", "11" and overflowing digits
    // all throw. The fallback itself is not range-checked.
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size() || value < min || value > max) {
        throw UsageError("--" + name + " takes a number from " + std::to_string(min) + " to " +
                         std::to_string(max));
    }
    return value;
}

CheatLanguage Options::CheatLng() const {
    // The match is case-sensitive, so "English" throws.
    const std::string value = Value("cheatlng").value_or("english");
    if (value == "english") {
        return CheatLanguage::English;
    }
    if (value == "german") {
        return CheatLanguage::German;
    }
    if (value == "both") {
        return CheatLanguage::Both;
    }
    throw UsageError("--cheatlng takes english, german or both");
}

}  // namespace qvl
