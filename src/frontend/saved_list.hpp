// Reading and writing the game's three saved lists (settings, unlocked
// stages, best times): small comma-separated text files that the player may
// have edited or damaged, so every reader takes any bytes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "platform/kit.hpp"

// Reads one open copy of a list into the values; false when some field was
// missing, held no number or was out of range (that value was kept).
using ListFieldsReader = std::function<bool(kit::FileHandle)>;
// The bytes a list would write for the values in memory.
using ListText = std::function<std::string()>;
// What a list does with the values once every copy has been read.
using ListSettle = std::function<void()>;

// Reads a saved list: first the shipped copy in the data tree, so that every
// place starts from its shipped value, then the player's copy over it when
// that is kept elsewhere (the save folder). A saved copy that cannot be
// opened prints "readError". A saved copy that exists but could not be read
// whole is not written over until its values change (see SaveList), so a
// damaged list is never replaced by the defaults it fell back to. settle,
// when given, runs after the copies are read and before those values are kept.
void ReadSavedList(const char* datPath, const ListFieldsReader& readFields, const ListText& text,
                   const ListSettle& settle = {});
// Drops bytes up to and including the first line feed.
void SkipListHeader(kit::FileHandle file);

// One field: at most maxChars bytes, ended by a comma or a line feed, which
// is consumed and not kept. A field of maxChars bytes is taken whole and the
// separator after it becomes the next (empty) field.
struct ListField {
    bool present = false;    // false when the file ended before the field
    bool hasNumber = false;  // leading digits were found
    int32_t value = 0;       // the decimal value of the leading digits
    bool endedLine = false;  // a line feed ended the field
};
ListField ReadListField(kit::FileHandle file, int maxChars);

// Decimal conversion of a field: spaces, an optional sign, then digits; the
// value saturates at the int32 range instead of overflowing.
ListField ParseListField(const std::string& text);

// Stores a field into target when it holds a number in low..high. A number
// out of range is logged and target keeps its value; an empty field or one
// past the end of the file keeps it silently. Returns whether it was stored.
bool StoreListField(const ListField& field, int32_t low, int32_t high, int32_t& target,
                    const char* list, const char* what);

// Writes a list (see kit::WriteSavedFile). When no folder takes it, the
// first failure of each list in the run is reported with DebugPrint (which
// also prints to standard error) and play goes on with the values in memory.
// A list read damaged is left as it is while bytes equal what it held after
// reading: only a new value (a new best time, a changed setting, an unlocked
// stage) writes over it.
void SaveList(const char* datPath, const std::string& bytes);
// Forgets which lists have been reported or read damaged (a new run in tests).
void ResetSavedListReports();
