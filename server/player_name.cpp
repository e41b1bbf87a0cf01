#include "server/player_name.h"

#include <vector>

namespace {

// Decodes one UTF-8 character at text[at] (shortest form, no surrogates, at most U+10FFFF);
// false for anything else.
bool NextCharacter(std::string_view text, size_t& at, char32_t& character) {
    const auto lead = static_cast<unsigned char>(text[at]);
    size_t length;
    char32_t least;
    if (lead < 0x80) {
        character = lead;
        ++at;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, least = 0x80, character = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, least = 0x800, character = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, least = 0x10000, character = lead & 0x07;
    } else {
        return false;
    }
    if (at + length > text.size()) return false;
    for (size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[at + i]);
        if ((next & 0xC0) != 0x80) return false;
        character = (character << 6) | (next & 0x3F);
    }
    at += length;
    return character >= least && character <= 0x10FFFF &&
           !(character >= 0xD800 && character <= 0xDFFF);
}

// Characters that print nothing of their own or change how the text around them is laid out.
bool Unprintable(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) ||  // control characters
           c == 0xAD || c == 0x34F || c == 0x61C || c == 0x115F || c == 0x1160 ||
           (c >= 0x180B && c <= 0x180F) || (c >= 0x200B && c <= 0x200F) ||  // zero width, marks
           (c >= 0x2028 && c <= 0x202E) ||  // separators, embeddings and overrides
           (c >= 0x2060 && c <= 0x206F) ||  // word joiner, isolates, invisible operators
           c == 0x3164 || c == 0xFEFF || (c >= 0xFFF0 && c <= 0xFFFB) ||
           (c & 0xFFFE) == 0xFFFE ||          // the noncharacters ending every plane
           (c >= 0xFDD0 && c <= 0xFDEF) ||    // noncharacters
           (c >= 0xE000 && c <= 0xF8FF) ||    // private use
           (c >= 0xE0000 && c <= 0xE0FFF) ||  // tags and variation selectors
           c >= 0xF0000;                      // private use planes
}

}  // namespace

bool CleanPlayerName(std::string_view raw, std::string& clean, std::string& why) {
    while (!raw.empty() && raw.front() == ' ') raw.remove_prefix(1);
    while (!raw.empty() && raw.back() == ' ') raw.remove_suffix(1);
    size_t characters = 0;
    for (size_t at = 0; at < raw.size(); ++characters) {
        char32_t character = 0;
        if (!NextCharacter(raw, at, character)) {
            why = "the name is not valid UTF-8";
            return false;
        }
        if (Unprintable(character)) {
            why = "the name holds a control or formatting character";
            return false;
        }
    }
    if (characters == 0 || characters > kMostNameCharacters) {
        why = "a name has 1 to 16 characters";
        return false;
    }
    clean = std::string(raw);
    return true;
}
