// The reason the last stream open failed, kept per thread.
#include "archive/open_failure.h"

namespace {
thread_local StreamOpenFailure lastFailure;
}

// The reference stays live: a later note or forget on this thread changes what it shows.
const StreamOpenFailure& LastStreamOpenFailure() { return lastFailure; }

void ForgetStreamOpenFailure() { lastFailure = StreamOpenFailure{}; }

void NoteStreamOpenFailure(OpenFailure reason, const std::string& file) {
    // A second NotFound still replaces the first, file included; after TooLarge, nothing does
    // until ForgetStreamOpenFailure runs.
    const bool vague =
        lastFailure.reason == OpenFailure::None || lastFailure.reason == OpenFailure::NotFound;
    if (vague && reason != OpenFailure::None) lastFailure = {reason, file};
}
