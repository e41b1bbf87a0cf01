// Process-wide settings of the file layer: the archive extension and the key string.
#pragma once

// The extension archive candidates end in: the one set, or "DXA" while none is set.
const char* ArchiveExtension();
// The key string archives are opened with, or nullptr when none is set.
const char* ArchiveKeyString();
