/*
 * Builds the JSON report from the bottom up: small helpers turn values into finished JSON text,
 * and objects join those texts, so nesting needs no tree or writer state. The game values are read
 * from globals at the moment of the call, so the report must be built before any reset. The trace
 * line reads the same kind of globals but writes plain columns straight to the file.
 */
#include "app/sim_report.hpp"

#include <algorithm>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <utility>

#include "audio/music.hpp"
#include "audio/volume.hpp"
#include "bosses/boss.hpp"
#include "core/game_state.hpp"
#include "core/run_stats.hpp"
#include "game/game_hash.hpp"
#include "platform/kit.hpp"
#include "player/player.hpp"

namespace {
// A JSON value already written out.
struct Json {
    std::string text;
};

Json Null() { return {"null"}; }
Json Int(long long value) { return {std::to_string(value)}; }
// JSON has no NaN or infinity, so those become null. Seventeen significant digits are enough to
// read back the same double; the timings ask for 6, so 1.23456789 is written as 1.23457.
Json Num(double value, int digits = 17) {
    if (!std::isfinite(value)) return Null();
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return {buffer};
}
Json Str(const std::string& value) {
    std::string text = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    return {text + "\""};
}
Json Obj(std::initializer_list<std::pair<const char*, Json>> fields) {
    std::string text = "{";
    for (const auto& [name, value] : fields) {
        // Text longer than the opening brace means a field is already there, so a comma is due.
        if (text.size() > 1) text += ",";
        text += "\"" + std::string(name) + "\":" + value.text;
    }
    return {text + "}"};
}

// With no measured frames the value is null, not a zero that would read as a very fast run.
Json Spread(const TimeSpread& times) {
    if (times.Count() == 0) return Null();
    return Obj({{"mean", Num(times.MeanMs(), 6)}, {"p99", Num(times.P99Ms(), 6)}, {"max", Num(times.MaxMs(), 6)}});
}

Json PlayerJson() {
    return Obj({{"x", Num(Player.x)},
                {"y", Num(Player.y)},
                {"state", Int(Player.state)},
                {"hp", Int(Player.hp)},
                {"lives", Int(Player.lives)}});
}

Json BossJson() {
    return Obj({{"state", Int(Boss.state)},
                {"hit_points", Int(Boss.hitPoints)},
                {"x", Num(Boss.x)},
                {"y", Num(Boss.y)}});
}

Json MusicJson() {
    const char* piece = CurrentMusicPiece();
    return Obj({{"state", Int(MusicState)},
                {"piece", piece != nullptr ? Str(piece) : Null()},
                {"level", Int(MusicVolume)},
                {"effect_level", Int(SoundVolume)}});
}

Json StatsJson() {
    return Obj({{"freezes", Int(Stats.freezes)},
                {"deaths", Int(Stats.deaths)},
                {"ice_blocks_made", Int(Stats.ice_blocks_made)},
                {"enemies_spawned", Int(Stats.enemies_spawned)},
                {"boss_hits", Int(Stats.boss_hits)},
                {"load_failures", Int(kit::LoadFailureCount())}});
}

// The hash goes out as a string of 16 hex digits because many JSON readers keep numbers as
// doubles, which hold every integer only up to 2^53.
Json HashJson() {
    char buffer[20];
    std::snprintf(buffer, sizeof buffer, "%016" PRIx64, HashGameState());
    return Str(buffer);
}
}  // namespace

std::string BuildReport(long long frames, const TimeSpread& updateMs, const TimeSpread& drawMs) {
    return Obj({{"frames", Int(frames)},
                {"scene", Int(SceneId)},
                {"stage", Int(StageIndex + 1)},
                {"stage_index", Int(StageIndex)},
                {"area", Int(AreaIndex)},
                {"scene_frame", Int(SceneFrame)},
                {"time_left", Int(TimeLeft)},
                {"elapsed_seconds", Int(ElapsedSeconds)},
                {"player", PlayerJson()},
                {"boss", BossJson()},
                {"music", MusicJson()},
                {"stats", StatsJson()},
                {"timing", Obj({{"update_ms", Spread(updateMs)}, {"draw_ms", Spread(drawMs)}})},
                {"state_hash", HashJson()}})
        .text;
}

// Positions are rounded to one decimal, so smaller differences between two runs do not show here.
// The stage is the index from 0, while the report's "stage" adds 1.
void WriteTraceLine(std::FILE* file, long long frame) {
    std::fprintf(file, "%lld %d %d %d %.1f %.1f %d %d %d %.1f %.1f %d %d %d\n", frame, SceneId,
                 StageIndex, SceneFrame, Player.x, Player.y, Player.state, Player.hp, Player.carryingIce,
                 Boss.x, Boss.y, Boss.state, Boss.hitPoints, BossProgram.programFrame);
}
