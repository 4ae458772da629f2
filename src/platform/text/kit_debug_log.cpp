// The on-screen debug log: the last lines printed with DebugPrint, drawn over
// the frame at present and copied to standard error. A line printed again
// right after itself is counted instead of stored, so a message repeated
// every frame neither grows the log nor floods standard error.
#include <cstdarg>
#include <cstdio>
#include <deque>

#include "platform/kit_state.hpp"
#include "platform/text/kit_text.hpp"

namespace kit {
namespace detail {
namespace {

constexpr size_t kMaxLines = 40;
constexpr int kOverlayFontSize = 12;
constexpr int kOverlayLineHeight = 14;

struct LogLine {
    std::string text;
    long repeats = 1;
};

struct DebugLog {
    std::deque<LogLine> lines;
    FontHandle font = -1;
    bool fontTried = false;
};

DebugLog& Log() {
    static DebugLog log;
    return log;
}

bool IsPowerOfTen(long n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

}  // namespace

void DrawDebugOverlay() {
    auto& log = Log();
    if (log.lines.empty()) return;
    if (!log.fontTried) {
        log.font = CreateFont("debug", kOverlayFontSize, 0, 0);
        log.fontTried = true;
    }
    DrawState saved = State().draw;
    State().draw = DrawState{};
    float y = 0;
    for (const auto& line : log.lines) {
        std::string shown = line.repeats > 1 ? line.text + " (x" + std::to_string(line.repeats) + ")" : line.text;
        DrawSjisText(1, y + 1, 0x000000, log.font, shown);  // shadow keeps it readable on any background
        DrawSjisText(0, y, 0xFFFFFF, log.font, shown);
        y += kOverlayLineHeight;
    }
    State().draw = saved;
}

void ForgetDebugFont() {
    Log().font = -1;
    Log().fontTried = false;
}

}  // namespace detail

void DebugPrint(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = detail::FormatText(format, args);
    va_end(args);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    auto& lines = detail::Log().lines;
    if (!lines.empty() && lines.back().text == text) {
        long n = ++lines.back().repeats;
        if (detail::IsPowerOfTen(n)) std::fprintf(stderr, "%s (x%ld)\n", SjisToUtf8(text).c_str(), n);
        return;
    }
    std::fprintf(stderr, "%s\n", SjisToUtf8(text).c_str());
    lines.push_back(detail::LogLine{text, 1});
    if (lines.size() > detail::kMaxLines) lines.pop_front();
}

std::vector<std::string> DebugLogLines() {
    std::vector<std::string> out;
    for (const auto& line : detail::Log().lines) out.push_back(line.text);
    return out;
}

void ClearDebugLog() { detail::Log().lines.clear(); }

}  // namespace kit
