// Archive lookup for a path. The archive for a directory lies beside it, named like it plus "."
// and the extension; the shortest covering prefix wins, and the last one found is remembered.
#include "archive/archive_lookup.h"

#include <functional>

#include "archive/archive_settings.h"
#include "archive/archive_table.h"
#include "archive/charset_rule.h"
#include "archive/file_layer.h"
#include "archive/path_normalize.h"

namespace {

struct LastArchive {
    std::string path;         // with "." and the extension
    size_t prefixLength = 0;  // 0: the cache is empty
    int32_t slot = -1;
};

LastArchive lastArchive;

std::string UpperCased(std::string text) {
    for (char& c : text) c = AsciiUpper(c);
    return text;
}

ArchiveLookup Covered(int32_t slot, const std::string& full, size_t separator) {
    if (slot < 0) return {};
    return {slot, UpperCased(full.substr(separator + 1))};
}

bool CacheApplies(const std::string& full) {
    const size_t length = lastArchive.prefixLength;
    return length != 0 && full.size() > length && full[length] == '\\' &&
           EqualIgnoringCase(full.c_str(), lastArchive.path.c_str(), length);
}

// Calls visit(candidate, prefixLength) for each directory of the path, shortest first, until it
// returns true. Paths are read by whole characters so that no inner byte of one is taken for a
// separator. False when no candidate was taken.
bool ForEachCandidate(const std::string& full,
                      const std::function<bool(const std::string&, size_t)>& visit) {
    const std::string suffix = std::string(".") + ArchiveExtension();
    size_t componentStart = full.empty() || full[0] != '\\' ? 0 : 1;  // the root is no candidate
    for (size_t at = componentStart; at < full.size();
         at += CharacterLength(full.c_str() + at, Utf8Rule)) {
        if (full[at] != '\\') continue;
        if (at == componentStart) return false;  // an empty component
        const std::string candidate = full.substr(0, at) + suffix;
        if (candidate.size() > kMaxArchivePath) return false;
        if (visit(candidate, at)) return true;
        componentStart = at + 1;
    }
    return false;
}

ArchiveLookup SearchPrefixes(const std::string& full) {
    ArchiveLookup found;
    ForEachCandidate(full, [&](const std::string& candidate, size_t at) {
        const int32_t slot = FindOrOpenArchive(candidate, -1);
        if (slot < 0) return false;
        lastArchive = {candidate, at, slot};
        found = Covered(slot, full, at);
        return true;
    });
    return found;
}

}  // namespace

ArchiveLookup FindArchiveForPath(const char* path) {
    const std::string full = NormalizePath(path);
    // Paths too long for the tables and the cache are left to the loose files.
    if (full.size() > kMaxArchivePath) return {};
    if (CacheApplies(full)) {
        return Covered(FindOrOpenArchive(lastArchive.path, lastArchive.slot), full,
                       lastArchive.prefixLength);
    }
    return SearchPrefixes(full);
}

std::vector<std::string> ArchiveCandidates(const char* path) {
    std::vector<std::string> candidates;
    const std::string full = NormalizePath(path);
    if (full.size() > kMaxArchivePath) return candidates;
    ForEachCandidate(full, [&](const std::string& candidate, size_t) {
        candidates.push_back(candidate);
        return false;
    });
    return candidates;
}

void ForgetLastArchive() { lastArchive = LastArchive{}; }
