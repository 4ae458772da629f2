// The hasher that every subsystem feeds its tables into, so that two runs can be
// compared for determinism.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

// 64-bit FNV-1a over the bytes it is given.
class StateHasher {
public:
    void AddBytes(const void* data, std::size_t size);

    // A value or a fixed table of plain records (std::array of records, a record, a number).
    // Records with padding bytes between fields (an int32 followed by a double, say)
    // must be hashed field by field instead: padding keeps whatever bytes were copied last.
    template <class T>
    void Add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>, "hash plain records only");
        AddBytes(&value, sizeof value);
    }

    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

// Each subsystem hashes its own tables with a HashXxxState(StateHasher&) of its
// own; the game's aggregate (game/game_hash.hpp) calls them all.
