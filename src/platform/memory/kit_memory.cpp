// ZeroTable: zeros by giving a table's pages back to the system.
#include <cstdint>
#include <cstring>

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include "platform/kit.hpp"

namespace kit {

void ZeroTable(void* table, std::size_t bytes) {
    auto* begin = static_cast<std::uint8_t*>(table);
    std::uint8_t* end = begin + bytes;
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    // Zero-initialised static storage past its first page is private
    // anonymous memory, which reads as zeros once its pages are dropped. Only
    // the whole pages inside the table go; its partial ends are written.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(end) / page * page;
    if (from < to && madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) {
        std::memset(begin, 0, from - reinterpret_cast<std::uintptr_t>(begin));
        std::memset(reinterpret_cast<void*>(to), 0, reinterpret_cast<std::uintptr_t>(end) - to);
        return;
    }
#endif
    std::memset(begin, 0, bytes);
}

}  // namespace kit
