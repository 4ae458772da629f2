// Linked into every test program, so every test gets its own folder for saved
// lists (see test_dir.hpp), also in programs that never ask for TestDir().
#include "test_dir.hpp"

namespace {
const bool kSavesPerTest = test_dir_detail::kListening;
}  // namespace
