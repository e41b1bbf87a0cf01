// The name a game is sent under: 1 to 16 characters once spaces at either end are trimmed,
// valid UTF-8, every character printable: no control characters, no invisible formatting and
// none of the bidirectional overrides and isolates that would turn a board's text around.
#pragma once

#include <string>
#include <string_view>

constexpr size_t kMostNameCharacters = 16;

// The trimmed name in clean, or false with the reason in why.
bool CleanPlayerName(std::string_view raw, std::string& clean, std::string& why);
