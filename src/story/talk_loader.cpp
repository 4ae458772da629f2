// The conversation script reader. A script is Shift-JIS text with CR LF line
// ends; every line that is not a comment holds fifteen comma-separated fields:
// label, background, portrait 1 (character, shown, speaking, expression, x, y),
// portrait 2 (the same six) and the text, which runs to the end of the line.
// The reader reports every fault with DebugPrint, naming the file and the line,
// and mends or drops what the player could not show.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kit.hpp"
#include "story/talk.hpp"

namespace {

// ---------------------------------------------------------------- reading bytes
class ScriptReader {
public:
    ScriptReader(kit::FileHandle file, const char* path) : file_(file), path_(path) {}

    // The next byte, or -1 at the end of the file.
    int Next() {
        const int c = kit::ReadChar(file_);
        afterLineEnd_ = c == '\n';
        if (afterLineEnd_) ++line_;
        return c;
    }
    // Skips to just after the next line feed, unless the last byte read was one.
    void SkipLine() {
        if (afterLineEnd_) return;
        for (int c = Next(); c >= 0 && c != '\n'; c = Next()) {
        }
    }
    // The physical line the next byte belongs to (1-based).
    int Line() const { return line_; }
    const char* Path() const { return path_; }

private:
    kit::FileHandle file_;
    const char* path_;
    int line_ = 1;
    bool afterLineEnd_ = false;
};

enum class LineResult { Kept, Dropped, EndOfFile };

// ---------------------------------------------------------------- fields
// The label up to its comma. A "/" skips the rest of its physical line (a
// comment); blank lines are passed over.
LineResult ReadLabel(ScriptReader& in, TalkScriptLine& record, int& startLine) {
    int length = 0;
    for (;;) {
        if (length == 0) startLine = in.Line();
        const int c = in.Next();
        if (c < 0) {
            if (length > 0) kit::DebugPrint("adv %s: line %d is cut short by the end of the file\n", in.Path(), startLine);
            return LineResult::EndOfFile;
        }
        if (c == '/') {
            in.SkipLine();
            continue;
        }
        if (length == 0 && (c == '\r' || c == '\n')) continue;
        if (c == '\n') {
            kit::DebugPrint("adv %s: line %d has no fields, dropped\n", in.Path(), startLine);
            return LineResult::Dropped;
        }
        if (c == ',') {
            record.label[length] = '\0';
            return LineResult::Kept;
        }
        if (length == kTalkLabelBytes) {
            kit::DebugPrint("adv %s: line %d: label longer than %d bytes, line dropped\n", in.Path(), startLine,
                            kTalkLabelBytes);
            in.SkipLine();
            return LineResult::Dropped;
        }
        record.label[length++] = static_cast<char>(c);
    }
}

// A one-digit field: one digit, then its comma.
bool ReadDigit(ScriptReader& in, int32_t& value) {
    const int c = in.Next();
    if (c < '0' || c > '9') return false;
    value = c - '0';
    return in.Next() == ',';
}

// A screen position: an optional minus and digits, at most four characters, then a comma.
bool ReadNumber(ScriptReader& in, int32_t& value) {
    char digits[5] = {};
    int length = 0;
    for (int c = in.Next(); c != ','; c = in.Next()) {
        const bool sign = c == '-' && length == 0;
        if (length == 4 || (!sign && (c < '0' || c > '9'))) return false;
        digits[length++] = static_cast<char>(c);
    }
    if (length == 0 || (length == 1 && digits[0] == '-')) return false;
    value = static_cast<int32_t>(std::strtol(digits, nullptr, 10));
    return true;
}

bool ReadPortrait(ScriptReader& in, TalkPortrait& p) {
    return ReadDigit(in, p.character) && ReadDigit(in, p.shown) && ReadDigit(in, p.speaking) &&
           ReadDigit(in, p.expression) && ReadNumber(in, p.x) && ReadNumber(in, p.y);
}

// The rest of the physical line, without its CR LF.
std::string ReadRawText(ScriptReader& in) {
    std::string text;
    for (int c = in.Next(); c >= 0 && c != '\n'; c = in.Next()) text += static_cast<char>(c);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    return text;
}

// ---------------------------------------------------------------- text
bool IsLeadByte(unsigned char c) { return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC); }
bool IsTrailByte(unsigned char c) { return c >= 0x40 && c <= 0xFC && c != 0x7F; }
bool IsSingleByte(unsigned char c) { return (c >= 0x20 && c <= 0x7E) || (c >= 0xA1 && c <= 0xDF); }

// The text cut into its characters; bytes that are not Shift-JIS become "?".
std::vector<std::string> SplitCharacters(const std::string& raw, bool& badByte) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < raw.size();) {
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        if (IsLeadByte(c) && i + 1 < raw.size() && IsTrailByte(static_cast<unsigned char>(raw[i + 1]))) {
            characters.push_back(raw.substr(i, 2));
            i += 2;
            continue;
        }
        badByte = badByte || !IsSingleByte(c);
        characters.push_back(IsSingleByte(c) ? std::string(1, static_cast<char>(c)) : std::string("?"));
        ++i;
    }
    return characters;
}

// The text as the player can show it. The player types two bytes at a time
// from even offsets and ends the page at a final "C" on an even offset, so a
// two-byte character or the final page end that would start on an odd offset
// gets a space before it, and a text over the byte bound is cut at a
// character boundary, keeping its page end.
std::string MendText(const std::string& raw, const ScriptReader& in, int line) {
    bool badByte = false;
    std::vector<std::string> characters = SplitCharacters(raw, badByte);
    const bool endsPage = !characters.empty() && characters.back() == std::string(1, kTalkPageEnd);
    if (endsPage) characters.pop_back();
    // Room for the page end too; a space before it fits whenever it is needed,
    // since the text before it is then of odd length.
    const size_t room = kTalkTextBytes - (endsPage ? 1 : 0);
    std::string out;
    bool padded = false;
    bool cut = false;
    for (const std::string& character : characters) {
        const bool pad = character.size() == 2 && out.size() % 2 == 1;
        if (out.size() + (pad ? 1 : 0) + character.size() > room) {
            cut = true;
            break;
        }
        if (pad) out += ' ';
        padded = padded || pad;
        out += character;
    }
    if (badByte) {
        kit::DebugPrint("adv %s: line %d: bytes that are not Shift-JIS are shown as ?\n", in.Path(), line);
    }
    if (padded) {
        kit::DebugPrint("adv %s: line %d: a two-byte character on an odd byte, a space put before it\n", in.Path(),
                        line);
    }
    if (cut) kit::DebugPrint("adv %s: line %d: text longer than %d bytes, cut\n", in.Path(), line, kTalkTextBytes);
    if (endsPage) {
        if (out.size() % 2 == 1) out += ' ';
        out += kTalkPageEnd;
    }
    return out;
}

// Whether the player ends a page at the end of this text.
bool EndsPage(const char* text) {
    const size_t length = std::strlen(text);
    return length > 0 && IsTalkPageEnd(text, static_cast<int>(length - 1));
}

// ---------------------------------------------------------------- lines
LineResult ReadScriptLine(ScriptReader& in, TalkScriptLine& record, int& line) {
    record = TalkScriptLine{};
    const LineResult label = ReadLabel(in, record, line);
    if (label != LineResult::Kept) return label;
    if (!ReadDigit(in, record.background) || !ReadPortrait(in, record.portraits[0]) ||
        !ReadPortrait(in, record.portraits[1])) {
        kit::DebugPrint("adv %s: line %d: a field is not as the script format asks, line dropped\n", in.Path(),
                        line);
        in.SkipLine();
        return LineResult::Dropped;
    }
    const std::string text = MendText(ReadRawText(in), in, line);
    std::memcpy(record.text, text.data(), text.size());
    record.text[text.size()] = '\0';
    if (record.text[0] == kTalkEndMarker) {
        kit::DebugPrint("adv %s: line %d: a text that begins with X ends the script there\n", in.Path(), line);
    }
    return LineResult::Kept;
}

// The last line must end its page, or the player would never wait on it.
void EndLastPage(int count, const char* path) {
    if (count == 0) return;
    char* text = TalkScript[static_cast<size_t>(count - 1)].text;
    if (EndsPage(text)) return;
    kit::DebugPrint("adv %s: the last line does not end its page with C; added\n", path);
    // Two-byte characters start on even offsets, so an even cut is a character boundary.
    size_t length = std::min(std::strlen(text), static_cast<size_t>(kTalkTextBytes - 1));
    if (length % 2 == 1) text[length++] = ' ';
    text[length] = kTalkPageEnd;
    text[length + 1] = '\0';
}

// Pages of more than five lines go on over a new page in the player; say so.
void ReportLongPages(int count, const char* path) {
    int rows = 0;
    for (int i = 0; i < count; ++i) {
        ++rows;
        if (rows == kTalkPageRows + 1) {
            kit::DebugPrint("adv %s: a page of more than %d lines (script line %d on) goes on over a new page\n",
                            path, kTalkPageRows, i + 1);
        }
        if (EndsPage(TalkScript[static_cast<size_t>(i)].text)) rows = 0;
    }
}

// Record count holds the end marker, with the last line's pictures so that
// the conversation's last frame shows the last page's scene.
void WriteEndMarker(int count) {
    TalkScriptLine& marker = TalkScript[static_cast<size_t>(count)];
    marker = TalkScriptLine{};
    if (count > 0) {
        const TalkScriptLine& last = TalkScript[static_cast<size_t>(count - 1)];
        marker.background = last.background;
        marker.portraits = last.portraits;
    }
    marker.text[0] = kTalkEndMarker;
}

}  // namespace

void LoadTalkFile(const char* path) {
    const kit::FileHandle file = kit::OpenFile(path);
    if (file == 0) {
        kit::DebugPrint("adv read error\n");
        WriteEndMarker(0);
        return;
    }
    ScriptReader in(file, path);
    int count = 0;
    TalkScriptLine record;
    for (;;) {
        int line = 0;
        const LineResult result = ReadScriptLine(in, record, line);
        if (result == LineResult::EndOfFile) break;
        if (result == LineResult::Dropped) continue;
        if (count == kTalkMaxLines) {
            kit::DebugPrint("adv %s: more than %d lines; line %d and those after it are ignored\n", path,
                            kTalkMaxLines, line);
            break;
        }
        TalkScript[static_cast<size_t>(count++)] = record;
    }
    kit::CloseFile(file);
    EndLastPage(count, path);
    ReportLongPages(count, path);
    WriteEndMarker(count);
}

void LoadTalk(int stage, int part) {
    char path[64];
    std::snprintf(path, sizeof path, "dat/adv/%d_%d.csv", stage, part);
    LoadTalkFile(path);
}

int TalkLineCount() {
    for (int i = 0; i < kTalkRecords; ++i) {
        if (TalkScript[static_cast<size_t>(i)].text[0] == kTalkEndMarker) return i;
    }
    return kTalkRecords;
}
