/*
 * Reads and writes the saved lists so that damaged files still give usable values and are not
 * overwritten without need. ReadSavedList runs the caller's field reader over the shipped copy and
 * then the saved one; that reader takes its fields through ReadListField and StoreListField, which
 * keep the old value of a bad field. What a damaged list held after reading is remembered by path,
 * and SaveList compares against it before writing. A list must therefore be passed under the same
 * datPath when it is read and when it is saved.
 */
#include "frontend/saved_list.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <set>

namespace {
// A static inside the function is built on first use, so the set is ready even when a list is
// handled during static initialisation.
std::set<std::string>& ReportedLists() {
    static std::set<std::string> reported;
    return reported;
}

// Lists whose saved copy was damaged, with the bytes they held after reading.
std::map<std::string, std::string>& DamagedLists() {
    static std::map<std::string, std::string> damaged;
    return damaged;
}

// Reads one copy; -1 when it cannot be opened, else whether it was read whole.
int ReadListCopy(const std::string& path, const ListFieldsReader& readFields) {
    const kit::FileHandle file = kit::OpenFile(path.c_str());
    if (file == 0) return -1;
    const bool whole = readFields(file);
    kit::CloseFile(file);
    return whole ? 1 : 0;
}
}  // namespace

void ReadSavedList(const char* datPath, const ListFieldsReader& readFields, const ListText& text,
                   const ListSettle& settle) {
    // Each reading judges the file afresh, so a mark left by an earlier one must not block later
    // saves.
    DamagedLists().erase(datPath);
    const std::string shipped = kit::ResolvePath(datPath);
    const std::string saved = kit::SavedFilePath(datPath);
    // When both paths are equal there is just one file, and it is read once, as the saved copy.
    // The result for the shipped copy is not used: only damage to the saved copy matters for later
    // writes.
    if (saved != shipped) ReadListCopy(shipped, readFields);
    const int result = ReadListCopy(saved, readFields);
    if (result < 0) std::printf("readError\n");
    if (settle) settle();
    std::error_code error;
    // A result of -1 covers both a missing file and one that exists but cannot be opened; only the
    // second counts as damaged. The error_code form of exists returns false on an error instead of
    // throwing.
    const bool damaged = result == 0 || (result < 0 && std::filesystem::exists(saved, error));
    if (damaged) {
        kit::DebugPrint("%s could not be read whole; it is kept until a value in it changes\n", datPath);
        // Taken after settle, so the remembered bytes are those an unchanged list will hand to
        // SaveList.
        DamagedLists()[datPath] = text();
    }
}

void SkipListHeader(kit::FileHandle file) {
    for (int c = kit::ReadChar(file); c != -1 && c != '\n'; c = kit::ReadChar(file)) {
    }
}

ListField ReadListField(kit::FileHandle file, int maxChars) {
    std::string text;
    bool present = false;
    bool endedLine = false;
    // The length is tested before the next read, so a full field leaves its separator unread. With
    // maxChars 3, "15," yields 15 and consumes the comma, while "100," yields 100 and the next
    // call returns an empty field.
    while (static_cast<int>(text.size()) < maxChars) {
        const int c = kit::ReadChar(file);
        if (c == -1) break;
        present = true;
        endedLine = c == '\n';
        if (c == ',' || c == '\n') break;
        text += static_cast<char>(c);
    }
    ListField field = ParseListField(text);
    field.present = present;
    field.endedLine = endedLine;
    return field;
}

ListField ParseListField(const std::string& text) {
    ListField field;
    field.present = true;
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    // The limit is 2147483648, one above the int32 maximum, so that -2147483648 can still be
    // reached; a positive value is cut to 2147483647 afterwards. Clamping at each digit keeps
    // value * 10 far inside int64.
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        field.hasNumber = true;
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    }
    value = negative ? -value : std::min(value, kLimit - 1);
    field.value = static_cast<int32_t>(value);
    return field;
}

bool StoreListField(const ListField& field, int32_t low, int32_t high, int32_t& target,
                    const char* list, const char* what) {
    if (!field.present || !field.hasNumber) return false;
    if (field.value < low || field.value > high) {
        // The target may itself hold a marker outside the range, such as the -1 of an unread rank
        // time; the message then does not claim that a value is kept.
        if (target < low || target > high) {
            kit::DebugPrint("%s: %s %d is outside %d..%d and is ignored\n", list, what, field.value, low, high);
        } else {
            kit::DebugPrint("%s: %s %d is outside %d..%d; %d is kept\n", list, what, field.value, low, high,
                            target);
        }
        return false;
    }
    target = field.value;
    return true;
}

void SaveList(const char* datPath, const std::string& bytes) {
    const auto damaged = DamagedLists().find(datPath);
    if (damaged != DamagedLists().end()) {
        if (damaged->second == bytes) return;
        // The mark goes before the write is tried: once the values have changed, later saves go
        // through even if they return to the remembered bytes.
        DamagedLists().erase(damaged);
    }
    if (kit::WriteSavedFile(datPath, bytes) == 0) return;
    if (!ReportedLists().insert(datPath).second) return;
    kit::DebugPrint("%s cannot be saved, neither in the data folder nor in %s; it holds for this run only\n",
                    datPath, kit::SaveDirectory().c_str());
}

void ResetSavedListReports() {
    ReportedLists().clear();
    DamagedLists().clear();
}
