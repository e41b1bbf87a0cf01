// The scene functions: each updates and draws one frame of its screen.
#pragma once

void UpdateTitle();
void UpdateBriefing();
void UpdateResult();
void UpdateRanking();
void UpdateHelp();
