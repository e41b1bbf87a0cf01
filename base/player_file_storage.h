// Where player files outlive the program beyond its file system: in the browser, the page's
// storage, since the browser's file system is gone with the page. On the desktop the file
// system is that place already and these calls have nothing to do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// Stores the bytes a write of the file at target is about to put in place; called before the
// rename, so that the file never holds what the storage does not. False, with errno set, when
// the storage refuses (blocked, full).
bool StorePlayerFileCopy(const std::string& target, const uint8_t* bytes, size_t count);

// Forgets the stored copy of a file about to be removed; false, with errno set, when the
// storage refuses.
bool ForgetPlayerFileCopy(const std::string& target);

// Stores the copy just kept of a damaged file; false, with errno set, when that fails.
bool StoreKeptPlayerFile(const std::string& kept);
