// The page at "/": the normal, long and today's daily boards as plain tables (readable without
// JavaScript), each game with links to watch it in the browser build and to play, and a small
// SVG chart of the daily board's best score over the last 30 days.
#pragma once

#include <cstdint>
#include <string>

#include "server/store.h"

// False when the store cannot be read.
bool RenderLeaderboardPage(Store& store, int64_t nowSeconds, std::string& html);
// Text made safe inside HTML elements and quoted attributes.
std::string HtmlEscape(const std::string& text);
