// What must hold of the game after every pass, whatever keys were pressed.
#pragma once

#include <string>
#include <vector>

// The invariants broken now, each as a short line naming the field and its value; empty when
// all hold. Reads `game` and the high-score files of the working directory.
std::vector<std::string> BrokenInvariants();
