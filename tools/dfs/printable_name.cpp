// Escaping control bytes in the names the tool prints.
#include "tools/dfs/printable_name.h"

namespace {

bool IsControl(unsigned char byte) { return byte < 0x20 || byte == 0x7F; }

// A backslash followed by "x": printed as is it would read as an escape.
bool LooksLikeEscape(const std::string& name, size_t at) {
    return name[at] == '\\' && at + 1 < name.size() && name[at + 1] == 'x';
}

}  // namespace

std::string PrintableName(const std::string& name) {
    static const char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(name.size());
    for (size_t at = 0; at < name.size(); ++at) {
        const unsigned char byte = static_cast<unsigned char>(name[at]);
        if (IsControl(byte) || LooksLikeEscape(name, at)) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 15];
        } else {
            out += name[at];
        }
    }
    return out;
}
