// Reads the data-tree manifests (content/manifest.txt and the sound list
// content/manifest-audio.txt): one line per file the game loads,
// "path<TAB>kind<TAB>details", '#' comments and blank lines skipped.
#pragma once

#include <fstream>
#include <regex>
#include <string>
#include <vector>

struct ManifestEntry {
    std::string path;     // relative to dat/
    std::string kind;     // image, sheet, mask, font, text, wav, ogg
    std::string details;
    int cellW = 0, cellH = 0, count = 1, cols = 1, rows = 1;  // pictures only
    int line = 0;
};

inline bool IsPictureKind(const std::string& kind) {
    return kind == "image" || kind == "sheet" || kind == "mask";
}

// Parses "WxH" (images, masks), "WxHxN" (N cells in a row) or "WxHxN@CxR".
inline bool ParsePictureLayout(ManifestEntry& e) {
    std::smatch m;
    if (e.kind == "sheet") {
        static const std::regex sheet(R"((\d+)x(\d+)x(\d+)(?:@(\d+)x(\d+))?)");
        if (!std::regex_match(e.details, m, sheet)) return false;
        e.cellW = std::stoi(m[1]);
        e.cellH = std::stoi(m[2]);
        e.count = std::stoi(m[3]);
        e.cols = m[4].matched ? std::stoi(m[4]) : e.count;
        e.rows = m[5].matched ? std::stoi(m[5]) : 1;
        return e.cols * e.rows >= e.count;
    }
    static const std::regex single(R"((\d+)x(\d+))");
    if (!std::regex_match(e.details, m, single)) return false;
    e.cellW = std::stoi(m[1]);
    e.cellH = std::stoi(m[2]);
    return true;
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
