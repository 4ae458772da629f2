#include "enemies/enemy_placements.hpp"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "core/game_state.hpp"
#include "core/run_stats.hpp"
#include "platform/kit.hpp"
#include "world/player_record.hpp"

std::array<EnemyPlacement, kPlacementSlots> EnemyPlacements;

namespace {

constexpr int kHeaderLines = 2;
constexpr int kColumnsPerRow = 11;
constexpr int kFieldLimit = 64;

// The decimal value of a field: leading blanks, an optional sign, then digits
// up to the first other character. No digits reads 0; huge values saturate.
int32_t ParseField(const char* text, int length) {
    int i = 0;
    while (i < length && (text[i] == ' ' || text[i] == '\t' || text[i] == '\r' ||
                          text[i] == '\n' || text[i] == '\v' || text[i] == '\f')) {
        ++i;
    }
    bool negative = false;
    if (i < length && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    int64_t value = 0;
    while (i < length && text[i] >= '0' && text[i] <= '9') {
        value = value * 10 + (text[i] - '0');
        if (value > INT32_MAX) value = int64_t{INT32_MAX} + 1;
        ++i;
    }
    if (negative) value = -value;
    if (value > INT32_MAX) value = INT32_MAX;
    return static_cast<int32_t>(value);
}

double CellCentre(int32_t cell) { return static_cast<double>(cell) * 80.0 + 40.0; }

void StoreColumn(EnemyPlacement& entry, int column, int32_t value) {
    switch (column) {
        case 0: entry.slot = value; break;
        case 2: entry.moveType = value; break;
        case 3: entry.imageSet = value; break;
        case 5: entry.x = CellCentre(value); break;
        case 6: entry.y = CellCentre(value); break;
        case 7: entry.hitPoints = value; break;
        case 8: entry.height = value; break;
        case 9: entry.width = value; break;
        case 10: entry.kind = value; break;
        default: break;  // columns 2 and 5 of the file are not used
    }
}

// The next byte, or -1 at the end of the file (a byte 0xFF ends it too).
int NextByte(kit::FileHandle file) {
    const int c = kit::ReadChar(file);
    return c == 0xFF ? -1 : c;
}

// Skips up to and including the next line feed; false at the end of the file.
bool SkipLine(kit::FileHandle file) {
    for (;;) {
        const int c = NextByte(file);
        if (c < 0) return false;
        if (c == '\n') return true;
    }
}

void ReadPlacements(kit::FileHandle file) {
    for (int i = 0; i < kHeaderLines; ++i) {
        if (!SkipLine(file)) return;
    }
    char field[kFieldLimit];
    int length = 0;
    int row = 0;
    int column = 0;
    while (row < kPlacementSlots) {
        const int c = NextByte(file);
        if (c < 0) return;  // the field being read is dropped
        if (c == '/') {
            length = 0;
            if (!SkipLine(file)) return;
            continue;
        }
        const bool ends = c == ',' || c == '\n';
        if (!ends) {
            field[length++] = static_cast<char>(c);
            if (length < kFieldLimit) continue;
        }
        StoreColumn(EnemyPlacements[row], column, ParseField(field, length));
        length = 0;
        if (++column == kColumnsPerRow) {
            column = 0;
            ++row;
        }
    }
}

}  // namespace

void ClearEnemyPlacements() { std::memset(EnemyPlacements.data(), 0xFF, sizeof(EnemyPlacements)); }

void LoadEnemyPlacementsFile(const char* path) {
    const kit::FileHandle file = kit::OpenFile(path);
    if (file == 0) {
        kit::DebugPrint("enemy read error\n");
        return;
    }
    ReadPlacements(file);
    kit::CloseFile(file);
}

void LoadEnemyPlacements() {
    char path[64];
    std::snprintf(path, sizeof(path), "dat/enemy/e-st%d-%d.str", StageIndex, AreaIndex);
    LoadEnemyPlacementsFile(path);
}

bool PlacementComplete(const EnemyPlacement& placement) {
    return std::isfinite(placement.x) && std::isfinite(placement.y) && std::isfinite(placement.width) &&
           std::isfinite(placement.height);
}

void SpawnEnemies() {
    for (const EnemyPlacement& placement : EnemyPlacements) {
        if (placement.slot < 0 || placement.slot >= kEnemySlots) continue;
        // A row cut short at the end of the file leaves fields that are not
        // numbers: the entry is as good as empty.
        if (!PlacementComplete(placement)) continue;
        if (Enemies[placement.slot].state != EnemyState::Free) continue;
        const double dx = Player.x - placement.x;
        const double dy = Player.y - placement.y;
        const double d = std::sqrt(dx * dx + dy * dy);
        if (!(d > kSpawnNear && d < kSpawnFar)) continue;
        SpawnEnemyFromPlacement(placement.slot, placement);
    }
}
