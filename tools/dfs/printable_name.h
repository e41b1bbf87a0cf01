// Names from archives and file systems as the tool prints them: control bytes escaped, so that
// a name can neither break a line of a listing nor steer the terminal.
#pragma once

#include <string>

// Every byte below 0x20 and 0x7F becomes \xNN (two hex digits); a backslash that would read as
// the start of such an escape becomes \x5C. Everything else stays as it is.
std::string PrintableName(const std::string& name);
