/*
 * Mixes bytes into the running hash, xor before multiply, so their order counts.
 */
#include "core/state_hash.hpp"

void StateHasher::AddBytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        hash_ *= 1099511628211ull;
    }
}
