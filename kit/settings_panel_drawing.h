// The settings panel drawn over the held game's picture, in the style of the kit's other marks:
// the picture dimmed, a dark rounded panel, chunky pixel letters, the chosen row on a bar.
#pragma once

#include <cstdint>

#include "base/player_settings.h"
#include "kit/settings_panel.h"

void DrawSettingsPanel(uint16_t* pixels, int width, int height, const SettingsPanel& panel,
                       const PlayerSettings& settings);
