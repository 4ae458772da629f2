/*
 * Turns a seed into one key table per frame: the same seed and number of calls give the same keys.
 */
#include "app/sim_random_input.hpp"

#include <cstring>

#include "platform/kit.hpp"

// The seed touches only the low 32 bits of the constant, so the state is never zero, a value
// xorshift cannot leave.
RandomInput::RandomInput(std::uint32_t seed)
    : state_(0x9E3779B97F4A7C15ULL ^ seed),
      keys_{{{kit::kKeyRight, 40, 10, 90},
             {kit::kKeyLeft, 150, 5, 40},
             {kit::kKeyUp, 25, 1, 20},
             {kit::kKeyDown, 120, 1, 30},
             {kit::kKeyZ, 12, 1, 25},
             {kit::kKeyC, 200, 1, 10},
             {kit::kKeyLShift, 400, 10, 60},
             {kit::kKeyEscape, 1500, 1, 1}}} {}

// xorshift64*: small, fast and the same on every machine.
std::uint32_t RandomInput::Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<std::uint32_t>((state_ * 0x2545F4914F6CDD1DULL) >> 32);
}

int RandomInput::Between(int low, int high) {
    return low + static_cast<int>(Next() % static_cast<std::uint32_t>(high - low + 1));
}

void RandomInput::NextFrame(std::uint8_t keys[256]) {
    std::memset(keys, 0, 256);
    for (Key& key : keys_) {
        // Only a key that is up draws a number, so a change to the table's order or numbers can
        // change every later key of a seeded run.
        if (key.framesLeft == 0 && Next() % static_cast<std::uint32_t>(key.pressEvery) == 0) {
            key.framesLeft = Between(key.holdMin, key.holdMax);
        }
        if (key.framesLeft > 0) {
            keys[key.code] = 1;
            --key.framesLeft;
        }
    }
}
