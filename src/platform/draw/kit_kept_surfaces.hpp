// Surfaces kept from one draw for the next draws that need the same pixels:
// a table looked up by the key's hash, one entry per slot, whose surfaces
// only grow, within a byte budget. A key is kept from its second draw in a
// row at its slot on: most keys come once (a particle growing every frame, a
// flame turning every frame), and keeping those would only fill the table
// with surfaces that are never read again. A key seen once, or one that does
// not fit (too big to keep, or over the budget), goes through one scratch
// entry, made again each time.
//
// An Entry has a `key` (with == and Hash(), a default key meaning "nothing
// kept") and a `surface`.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

#include <SDL.h>

namespace kit::detail {

template <typename Entry, size_t Slots>
class KeptSurfaces {
public:
    KeptSurfaces(int maxPixels, size_t budgetBytes) : maxPixels_(maxPixels), budget_(budgetBytes) {}
    KeptSurfaces(const KeptSurfaces&) = delete;
    KeptSurfaces& operator=(const KeptSurfaces&) = delete;
    ~KeptSurfaces() {
        for (Slot& s : kept_) SDL_FreeSurface(s.entry.surface);
        SDL_FreeSurface(scratch_.surface);
    }

    // The entry that holds key, or the one to make it in (its key cleared):
    // the key's own slot when the key may be kept there, else the scratch
    // (always, when the caller will not keep it).
    Entry& SlotFor(const decltype(Entry::key)& key, int w, int h, bool mayKeep = true) {
        const size_t hash = key.Hash();
        Slot& at = kept_[hash % Slots];
        Entry& slot = at.entry;
        if (slot.key == key) return slot;
        const bool seenBefore = at.lastMissed == hash;
        at.lastMissed = hash;
        const bool fits = slot.surface && slot.surface->w >= w && slot.surface->h >= h;
        const size_t grown = Bytes(slot.surface) + static_cast<size_t>(w) * static_cast<size_t>(h) * 4;
        const bool keep =
            mayKeep && seenBefore && w * h <= maxPixels_ && (fits || keptBytes_ + grown <= budget_);
        Entry& chosen = keep ? slot : scratch_;
        chosen.key = {};
        return chosen;
    }

    bool IsScratch(const Entry& e) const { return &e == &scratch_; }

    // Frees every surface, as if nothing had been kept yet.
    void Clear() {
        for (Slot& s : kept_) {
            SDL_FreeSurface(s.entry.surface);
            s = Slot{};
        }
        SDL_FreeSurface(scratch_.surface);
        scratch_ = Entry{};
        keptBytes_ = 0;
    }

    // Makes e's surface at least w x h, grown a step beyond so that pictures
    // growing a little every draw do not make a new surface every draw; false
    // when there is no memory for it.
    bool Grow(Entry& e, int w, int h, int step) {
        if (e.surface && e.surface->w >= w && e.surface->h >= h) return true;
        auto grown = [step](int size, int had) { return std::max((size + step - 1) / step * step, had); };
        const int newW = grown(w, e.surface ? e.surface->w : 0), newH = grown(h, e.surface ? e.surface->h : 0);
        const bool kept = &e != &scratch_;
        if (kept) keptBytes_ -= Bytes(e.surface);
        SDL_FreeSurface(e.surface);
        e.surface = SDL_CreateRGBSurfaceWithFormat(0, newW, newH, 32, SDL_PIXELFORMAT_ARGB8888);
        if (kept) keptBytes_ += Bytes(e.surface);
        return e.surface != nullptr;
    }

private:
    static size_t Bytes(const SDL_Surface* s) {
        return s ? static_cast<size_t>(s->pitch) * static_cast<size_t>(s->h) : 0;
    }

    struct Slot {
        Entry entry;
        size_t lastMissed = 0;  // the hash of the last key looked up here and not found
    };
    std::array<Slot, Slots> kept_{};
    Entry scratch_{};
    int maxPixels_;
    size_t budget_;
    size_t keptBytes_ = 0;
};

}  // namespace kit::detail
