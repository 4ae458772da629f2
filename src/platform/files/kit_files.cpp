// Data files: read whole into memory at open, then read byte by byte or line by line.
#include <cstdio>
#include <cstring>

#include "platform/files/kit_files.hpp"
#include "platform/kit_state.hpp"

namespace kit {
namespace detail {
namespace {

struct OpenedFile {
    bool used = false;
    std::vector<unsigned char> bytes;
    size_t position = 0;
};

// Handle n is slot n - 1 (0 means "failed").
std::vector<OpenedFile>& Files() {
    static std::vector<OpenedFile> files;
    return files;
}

OpenedFile* Find(FileHandle file) {
    auto& files = Files();
    if (file < 1 || file > static_cast<int>(files.size())) return nullptr;
    OpenedFile& f = files[static_cast<size_t>(file - 1)];
    return f.used ? &f : nullptr;
}

bool ReadWhole(const std::string& path, std::vector<unsigned char>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    unsigned char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

}  // namespace

void FreeAllFiles() { Files().clear(); }

}  // namespace detail

FileHandle OpenFile(const char* path) {
    detail::OpenedFile opened;
    if (!path || !detail::ReadWhole(LayeredPath(path), opened.bytes)) {
        ++detail::State().loadFailures;
        return 0;
    }
    opened.used = true;
    auto& files = detail::Files();
    for (size_t i = 0; i < files.size(); ++i) {
        if (!files[i].used) {
            files[i] = std::move(opened);
            return static_cast<FileHandle>(i + 1);
        }
    }
    files.push_back(std::move(opened));
    return static_cast<FileHandle>(files.size());
}

int ReadChar(FileHandle file) {
    detail::OpenedFile* f = detail::Find(file);
    if (!f || f->position >= f->bytes.size()) return -1;
    return f->bytes[f->position++];
}

int ReadLine(char* buffer, int maxBytes, FileHandle file) {
    detail::OpenedFile* f = detail::Find(file);
    if (!f || !buffer || maxBytes < 1 || f->position >= f->bytes.size()) return -1;
    const auto& bytes = f->bytes;
    size_t& p = f->position;
    // Length of the line end at p: 1 for LF, 2 for CR LF, 0 otherwise.
    auto lineEnd = [&bytes](size_t at) -> size_t {
        if (at < bytes.size() && bytes[at] == '\n') return 1;
        if (at + 1 < bytes.size() && bytes[at] == '\r' && bytes[at + 1] == '\n') return 2;
        return 0;
    };
    int stored = 0;
    while (p < bytes.size() && stored < maxBytes - 1 && lineEnd(p) == 0)
        buffer[stored++] = static_cast<char>(bytes[p++]);
    // The end of a line that just fills the buffer is consumed too, so it
    // does not come back as an empty line; a longer line continues next call.
    p += lineEnd(p);
    buffer[stored] = '\0';
    return 0;
}

int AtEnd(FileHandle file) {
    detail::OpenedFile* f = detail::Find(file);
    if (!f) return 1;
    return f->position >= f->bytes.size() ? 1 : 0;
}

int CloseFile(FileHandle file) {
    detail::OpenedFile* f = detail::Find(file);
    if (!f) return -1;
    *f = detail::OpenedFile{};
    return 0;
}

}  // namespace kit
