// Whole-string decimal numbers for the replay tool's options and scripts.
#pragma once

#include <charconv>
#include <cstdint>
#include <string_view>

// True when text is exactly one decimal integer in the range of T (a leading '-' for signed T).
template <typename T>
bool ParseWholeNumber(std::string_view text, T& value) {
    if (text.empty() || text.front() == '+') return false;
    const auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
    return fault == std::errc() && end == text.data() + text.size();
}
