// What the headless backend's files share among themselves: the reset of the sound and music
// records, which HeadlessConfigure runs.
#pragma once

void ResetHeadlessAudio();
