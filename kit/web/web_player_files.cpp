// The player files in the browser: what the page's storage keeps is put back into the working
// directory before the game starts; each write stores itself (base/player_file.h).
#include "base/player_file.h"
#include "kit/web/web_page.h"

void WebRestorePlayerFiles() { RestorePlayerFiles(); }
