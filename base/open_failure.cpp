// The phrases for the reasons an open fails.
#include "base/open_failure.h"

// Each reason maps to a string literal, so the result is never null, stays valid for the whole run
// and must not be freed.
const char* OpenFailureText(OpenFailure failure) {
    switch (failure) {
        case OpenFailure::None: return "no failure";
        case OpenFailure::NotFound: return "not found";
        case OpenFailure::NotRegularFile: return "not a regular file";
        case OpenFailure::TooLarge: return "too large";
        case OpenFailure::NotAnArchive: return "wrong archive key or not an archive";
        case OpenFailure::CannotDecode: return "cannot be decoded";
        case OpenFailure::CannotRead: return "cannot be read";
    }
    // Reached only by a value that names no enumerator, such as 7 cast to OpenFailure, which then
    // reads like CannotRead.
    return "cannot be read";
}
