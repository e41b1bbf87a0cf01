// Player files held in memory while a replay is watched: what the game writes, removes or keeps
// aside stays here, in front of the disk, and nothing on disk changes. The player-file calls ask
// these first (platform_player_file.cpp, the directory calls).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

bool HeldInMemory();
// The file as the game last left it in memory: Loaded with its first bytes, Missing when it was
// removed; false when memory knows nothing of it (the disk answers).
bool ReadHeldFile(const char* path, uint8_t* bytes, size_t capacity, size_t& got, bool& present);
void HoldFile(const char* path, const void* bytes, size_t count);
void HoldRemoval(const char* path);
// The file's bytes as the game sees them, from memory or else from the disk; false when missing.
bool HeldOrDiskBytes(const char* path, std::string& bytes);
