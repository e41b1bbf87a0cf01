// Times as the API and the page show them.
#pragma once

#include <cstdint>
#include <string>

// "YYYY-MM-DDTHH:MM:SSZ" of microseconds since 1970 UTC.
std::string IsoTime(int64_t micros);
