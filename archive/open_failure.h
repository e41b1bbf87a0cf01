// For the file layer itself: the note of why the last stream open on this thread failed (read
// back with LastStreamOpenFailure, file_layer.h).
#pragma once

#include <string>

#include "archive/file_layer.h"

// Forgets the last failure, and notes one. A note keeps the first failure that says more than
// "not found".
void ForgetStreamOpenFailure();
void NoteStreamOpenFailure(OpenFailure reason, const std::string& file);
