// ZeroTable: the whole table reads as zeros, nothing around it changes, and
// its whole pages leave memory.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "platform/kit.hpp"

namespace {

// Zero-initialised static storage, as the game's tables are.
constexpr std::size_t kBytes = 3 * 1024 * 1024 + 777;
alignas(4096) std::array<std::uint8_t, kBytes> Table;

// How many pages of [from, to) are resident.
std::size_t ResidentPages(const std::uint8_t* from, const std::uint8_t* to) {
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(from) / page * page;
    const std::size_t pages = (reinterpret_cast<std::uintptr_t>(to) - first + page - 1) / page;
    std::vector<unsigned char> in(pages);
    if (mincore(reinterpret_cast<void*>(first), reinterpret_cast<std::uintptr_t>(to) - first, in.data()) != 0)
        return pages;
    return static_cast<std::size_t>(std::count_if(in.begin(), in.end(), [](unsigned char c) { return c & 1; }));
}

}  // namespace

TEST(ZeroTable, ZerosExactlyTheTableAndDropsItsPages) {
    // Table parts that start and end inside a page, on a page and in the
    // table's last partial page.
    struct Case {
        std::size_t from, to;
    };
    const Case cases[] = {{17, kBytes - 9}, {4096, 3 * 4096}, {5, 100}, {0, kBytes}, {4095, 4097}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << ".." << c.to);
        std::fill(Table.begin(), Table.end(), std::uint8_t{0xAB});
        kit::ZeroTable(Table.data() + c.from, c.to - c.from);
        for (std::size_t i = 0; i < kBytes; ++i) {
            const std::uint8_t want = i >= c.from && i < c.to ? 0 : 0xAB;
            if (Table[i] != want) {
                ADD_FAILURE() << "byte " << i << " is " << int{Table[i]} << ", not " << int{want};
                break;
            }
        }
    }
    // The dropped pages leave memory (checked before anything reads them,
    // which would map the shared zero page).
    std::fill(Table.begin(), Table.end(), std::uint8_t{1});
    kit::ZeroTable(Table.data(), kBytes);
    EXPECT_LE(ResidentPages(Table.data(), Table.data() + kBytes), 1u);  // the last, partial page
    EXPECT_EQ(std::count(Table.begin(), Table.end(), std::uint8_t{0}), static_cast<std::ptrdiff_t>(kBytes));
}
