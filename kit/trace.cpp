// The optional observer of sound and music calls (set by the replay tool).
#include "kit/trace.h"

namespace {
KitCallObserver observer;
}

void SetKitCallObserver(const KitCallObserver& newObserver) { observer = newObserver; }
const KitCallObserver& KitObserver() { return observer; }
