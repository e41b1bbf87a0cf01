// What a test's page may ask of the game beyond what a player's page does (web_state_hooks.cpp).
#pragma once

// The passes each frame runs: 1 on a player's page; what the test asks (1..100) on a test's.
int PassesPerFrame();
