// The parts of a request target: the path and the query's parameters, percent-decoded.
#pragma once

#include <map>
#include <string>
#include <string_view>

struct RequestTarget {
    std::string path;                           // decoded
    std::map<std::string, std::string> params;  // the first value of each name, decoded
};

// "%XX" to its byte and, in a query, "+" to a space; false for a broken escape.
bool PercentDecode(std::string_view text, bool query, std::string& decoded);
// False when the path or a parameter has a broken escape.
bool ParseTarget(std::string_view target, RequestTarget& parsed);
