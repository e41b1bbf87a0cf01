// Files of the browser build served from the --web folder. A request names a file inside that
// folder or nothing: no "..", no hidden names, no way out through a link.
#pragma once

#include <string>

// The file a decoded request path names under root ("/" and folders give their index.html);
// false when it would leave root, names a hidden entry or does not exist.
bool ResolveStaticPath(const std::string& root, const std::string& path, std::string& file);
// The Content-Type of a file by its extension.
std::string ContentTypeOf(const std::string& file);
