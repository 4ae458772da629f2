// Reads the data-tree manifests (content/manifest.txt and the sound list
// content/manifest-audio.txt): one line per file the game loads,
// "path<TAB>kind<TAB>details", '#' comments and blank lines skipped.
#pragma once

#include <fstream>
#include <cstdio>
#include <string>
#include <vector>

struct ManifestEntry {
    std::string path;     // relative to dat/
    std::string kind;     // image, sheet, mask, font, text, saved, wav, ogg
    std::string details;
    int cellW = 0, cellH = 0, count = 1, cols = 1, rows = 1;  // pictures only
    int line = 0;
};

inline bool IsPictureKind(const std::string& kind) {
    return kind == "image" || kind == "sheet" || kind == "mask";
}

// Parses "WxH" (images, masks), "WxHxN" (N cells in a row) or "WxHxN@CxR".
inline bool ParsePictureLayout(ManifestEntry& e) {
    const char* d = e.details.c_str();
    const int length = static_cast<int>(e.details.size());
    int used = -1;
    if (e.kind != "sheet") {
        return std::sscanf(d, "%dx%d%n", &e.cellW, &e.cellH, &used) == 2 && used == length && e.cellW > 0 &&
               e.cellH > 0;
    }
    if (std::sscanf(d, "%dx%dx%d%n", &e.cellW, &e.cellH, &e.count, &used) != 3 || e.cellW <= 0 ||
        e.cellH <= 0 || e.count <= 0)
        return false;
    e.cols = e.count;
    e.rows = 1;
    if (used != length) {
        int more = -1;
        if (std::sscanf(d + used, "@%dx%d%n", &e.cols, &e.rows, &more) != 2 || used + more != length) return false;
    }
    return e.cols > 0 && e.rows > 0 && e.cols * e.rows >= e.count;
}

// Entries of one manifest file; malformed lines are returned in `errors`.
inline std::vector<ManifestEntry> ReadManifest(const std::string& file, std::vector<std::string>& errors) {
    std::vector<ManifestEntry> out;
    std::ifstream in(file);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        if (!text.empty() && text.back() == '\r') text.pop_back();
        if (text.empty() || text[0] == '#') continue;
        ManifestEntry e;
        e.line = number;
        const auto a = text.find('\t');
        const auto b = a == std::string::npos ? a : text.find('\t', a + 1);
        if (b == std::string::npos || text.find('\t', b + 1) != std::string::npos) {
            errors.push_back(file + ":" + std::to_string(number) + ": not path<TAB>kind<TAB>details");
            continue;
        }
        e.path = text.substr(0, a);
        e.kind = text.substr(a + 1, b - a - 1);
        e.details = text.substr(b + 1);
        if (IsPictureKind(e.kind) && !ParsePictureLayout(e)) {
            errors.push_back(file + ":" + std::to_string(number) + ": bad layout " + e.details);
            continue;
        }
        out.push_back(e);
    }
    return out;
}
