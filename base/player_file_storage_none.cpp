// The desktop's player files: the file system keeps them, nothing more to store or restore.
#include "base/player_file.h"
#include "base/player_file_storage.h"

bool StorePlayerFileCopy(const std::string&, const uint8_t*, size_t) { return true; }

bool ForgetPlayerFileCopy(const std::string&) { return true; }

bool StoreKeptPlayerFile(const std::string&) { return true; }

void RestorePlayerFiles() {}
