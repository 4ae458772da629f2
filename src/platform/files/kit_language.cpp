// The language of the game's words as a layer of the data tree: dat/X is
// read from dat/lang/<language>/X when the language has its own copy of the
// file, else from the base file, which holds the game's Japanese words.
#include <filesystem>

#include "platform/draw/kit_pictures.hpp"
#include "platform/kit_state.hpp"

namespace kit {
namespace {

std::string& CurrentLanguage() {
    static std::string language = kBaseLanguage;
    return language;
}

}  // namespace

void SetLanguage(const std::string& language) {
    if (language == CurrentLanguage()) return;
    CurrentLanguage() = language;
    detail::ReloadLayeredPictures();
}

const std::string& Language() { return CurrentLanguage(); }

std::string LayeredPath(const char* path) {
    const std::string base = ResolvePath(path);
    if (path == nullptr || CurrentLanguage() == kBaseLanguage) return base;
    const std::string inside = std::string(path).substr(0, 4);
    if (inside != "dat/" && inside != "dat\\") return base;
    const std::string copy = ResolvePath(("dat/lang/" + CurrentLanguage() + "/" + (path + 4)).c_str());
    std::error_code error;
    return std::filesystem::is_regular_file(copy, error) ? copy : base;
}

}  // namespace kit
