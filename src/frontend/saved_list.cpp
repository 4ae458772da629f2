#include "frontend/saved_list.hpp"

#include <algorithm>
#include <cctype>
#include <limits>
#include <set>

namespace {
std::set<std::string>& ReportedLists() {
    static std::set<std::string> reported;
    return reported;
}
}  // namespace

kit::FileHandle OpenSavedList(const char* datPath) {
    return kit::OpenFile(kit::SavedFilePath(datPath).c_str());
}

void SkipListHeader(kit::FileHandle file) {
    for (int c = kit::ReadChar(file); c != -1 && c != '\n'; c = kit::ReadChar(file)) {
    }
}

ListField ReadListField(kit::FileHandle file, int maxChars) {
    std::string text;
    bool present = false;
    while (static_cast<int>(text.size()) < maxChars) {
        const int c = kit::ReadChar(file);
        if (c == -1) break;
        present = true;
        if (c == ',' || c == '\n') break;
        text += static_cast<char>(c);
    }
    ListField field = ParseListField(text);
    field.present = present;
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
    constexpr int64_t kLimit = int64_t{std::numeric_limits<int32_t>::max()} + 1;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        field.hasNumber = true;
        value = std::min(kLimit, value * 10 + (text[i] - '0'));
    }
    value = negative ? -value : std::min(value, kLimit - 1);
    field.value = static_cast<int32_t>(value);
    return field;
}

void StoreListField(const ListField& field, int32_t low, int32_t high, int32_t& target,
                    const char* list, const char* what) {
    if (!field.present || !field.hasNumber) return;
    if (field.value < low || field.value > high) {
        kit::DebugPrint("%s: %s %d is outside %d..%d; %d is kept\n", list, what, field.value, low, high,
                        target);
        return;
    }
    target = field.value;
}

void SaveList(const char* datPath, const std::string& bytes) {
    if (kit::WriteSavedFile(datPath, bytes) == 0) return;
    if (!ReportedLists().insert(datPath).second) return;
    kit::DebugPrint("%s cannot be saved, neither in the data folder nor in %s; it holds for this run only\n",
                    datPath, kit::SaveDirectory().c_str());
}

void ResetSavedListReports() { ReportedLists().clear(); }
