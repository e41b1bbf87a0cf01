// Why a file could not be opened, so that whoever asked for it can tell the player.
#pragma once

#include <cstdint>

enum class OpenFailure : int32_t {
    None = 0,
    NotFound,        // no such file (or an archive holds no such entry)
    NotRegularFile,  // a directory, pipe, device, socket or a link that leads nowhere
    TooLarge,        // more bytes than the reader takes
    NotAnArchive,    // an archive file that no key opens: the wrong key, or not an archive
    CannotDecode,    // the bytes are there but make no sense
    CannotRead,      // refused by the system (permissions, a read error, no memory)
};

// A short phrase for a message: "not found", "not a regular file", ...
const char* OpenFailureText(OpenFailure failure);
