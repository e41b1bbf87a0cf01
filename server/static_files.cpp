/*
 * Checks a request path twice, first as text, part by part, then as the real file after links are
 * resolved, which must lie under the equally resolved root; ContentTypeOf goes by the extension
 * alone.
 */
#include "server/static_files.h"

#include <filesystem>
#include <map>

namespace fs = std::filesystem;

bool ResolveStaticPath(const std::string& root, const std::string& path, std::string& file) {
    if (root.empty() || path.empty() || path[0] != '/') return false;
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos) return false;
    fs::path relative;
    size_t at = 1;
    while (at <= path.size()) {
        // With no slash left the part runs to the end and at then passes path.size(), ending the
        // loop. "/js//a.js" gives "js" and "a.js"; the empty part is skipped.
        const size_t slash = std::min(path.find('/', at), path.size());
        const std::string part = path.substr(at, slash - at);
        if (!part.empty() && part[0] == '.') return false;  // "..", "." and hidden files
        if (!part.empty()) relative /= part;
        at = slash + 1;
    }
    std::error_code error;
    const fs::path base = fs::canonical(root, error);
    if (error) return false;
    fs::path wanted = base / relative;
    if (fs::is_directory(wanted, error)) wanted /= "index.html";
    const fs::path real = fs::canonical(wanted, error);
    if (error || !fs::is_regular_file(real, error)) return false;
    // A link inside the folder may point anywhere: what it reaches must still be inside.
    const std::string inside = base.string() + "/";
    // The slash at the end of inside keeps a sibling such as /srv/web2 from passing for /srv/web.
    if (real.string().compare(0, inside.size(), inside) != 0) return false;
    file = real.string();
    return true;
}

std::string ContentTypeOf(const std::string& file) {
    static const std::map<std::string, std::string> types = {
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".mjs", "text/javascript; charset=utf-8"},
        {".css", "text/css; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".json", "application/json"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".ico", "image/x-icon"},
        {".txt", "text/plain; charset=utf-8"},
        {".ogg", "audio/ogg"},
        {".wav", "audio/wav"},
    };
    // The lookup is case-sensitive, so "A.PNG" gets application/octet-stream, as does a name
    // without an extension.
    const auto found = types.find(fs::path(file).extension().string());
    return found == types.end() ? "application/octet-stream" : found->second;
}
