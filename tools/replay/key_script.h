// The replay tool's key script: lines "FROM[-TO] KEY..." naming the keys held during passes
// FROM..TO (the first pass is 1); KEY is enter, space, up, down, left or right; lines that
// cover the same pass add their keys up; "#" starts a comment that runs to the end of the line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kit/headless/headless.h"

// Appends one span per line that names keys. False, with the line and the fault in error, at
// the first line that cannot be read.
bool ParseKeyScript(std::string_view text, std::vector<HeadlessKeySpan>& spans, std::string& error);

// The kit key code of a key's script name, or -1.
int32_t KeyCodeByName(std::string_view name);
