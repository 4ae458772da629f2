/*
 * Builds a shell command, runs it through a pipe and cuts fields out of the JSON report by
 * position, without parsing it into a tree. RunSim quotes the arguments and calls RunCommand,
 * whose last non-empty output line becomes the report that ReportField and WithoutTiming scan with
 * ValueEnd. The scanners expect compact JSON, with no space around colons or commas. TempDir owns
 * the folder that a DataCopy fills, and that folder has to outlive the command using it.
 */
#include "scenario/sim_runner.hpp"

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

// Inside single quotes the shell interprets nothing, so just the quote itself needs care: it
// closes the word, adds an escaped quote and opens the word again. it's becomes 'it'\''s'.
std::string Quote(const std::string& word) {
    std::string quoted = "'";
    for (char c : word) {
        if (c == '\'') {
            quoted += "'\\''";
        } else {
            quoted += c;
        }
    }
    return quoted + "'";
}

namespace {

// quote is the index of the opening quote; the result is the index just past the closing one, or
// the text's size if there is none.
size_t StringEnd(const std::string& text, size_t quote) {
    for (size_t i = quote + 1; i < text.size(); ++i) {
        if (text[i] == '\\') ++i;
        else if (text[i] == '"') return i + 1;
    }
    return text.size();
}

// The end of the JSON value that starts at begin: a string, an object or a scalar.
size_t ValueEnd(const std::string& text, size_t begin) {
    if (begin >= text.size()) return text.size();
    if (text[begin] == '"') return StringEnd(text, begin);
    if (text[begin] != '{') {
        const size_t end = text.find_first_of(",}", begin);
        return end == std::string::npos ? text.size() : end;
    }
    int depth = 0;
    for (size_t i = begin; i < text.size(); ++i) {
        if (text[i] == '"') {
            // Jumping over strings keeps braces inside them out of the depth count. The minus one
            // makes up for the loop's own increment.
            i = StringEnd(text, i) - 1;
        } else if (text[i] == '{') {
            ++depth;
        } else if (text[i] == '}' && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// Position of the value of key inside the object starting at objectBegin, or npos.
size_t FindKey(const std::string& text, size_t objectBegin, const std::string& key) {
    const std::string needle = "\"" + key + "\":";
    const size_t objectEnd = ValueEnd(text, objectBegin);
    size_t i = objectBegin + 1;
    while (i < objectEnd) {
        // i stands at the start of a key here. In {"a":1,"b":2} a search for b fails at 1, skips
        // the value at 5, tries again at 7 and returns 11.
        if (text.compare(i, needle.size(), needle) == 0) return i + needle.size();
        const size_t colon = text.find(':', i);
        if (colon == std::string::npos) break;
        // Nested objects are skipped whole, so a key of the same name deeper down does not match.
        i = ValueEnd(text, colon + 1) + 1;  // skip the value and its comma
    }
    return std::string::npos;
}
}  // namespace

SimResult RunSim(const std::vector<std::string>& args) {
    std::string command = Quote(BuildPath("frostline-sim").string());
    for (const std::string& arg : args) command += " " + Quote(arg);
    // Declared outside the if so that the folder lives until RunCommand has returned.
    std::optional<DataCopy> data;
    if (std::find(args.begin(), args.end(), "--data") == args.end()) {
        data.emplace();
        command += " --data " + Quote(data->path().string());
    }
    return RunCommand(command);
}

SimResult RunCommand(const std::string& command, bool withErrors) {
    SimResult result;
    FILE* pipe = popen((command + (withErrors ? " 2>&1" : "")).c_str(), "r");
    // exitStatus keeps its -1, the same value as for a child that did not exit normally.
    if (pipe == nullptr) return result;
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.output.append(buffer, n);
    const int status = pclose(pipe);
    result.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::string line;
    std::istringstream lines(result.output);
    while (std::getline(lines, line)) {
        // Trailing blank lines do not replace the report; output with no text leaves it empty.
        if (!line.empty()) result.report = line;
    }
    return result;
}

std::string ReportField(const std::string& report, const std::string& path) {
    size_t at = 0;
    std::string rest = path;
    while (true) {
        const size_t dot = rest.find('.');
        // Each step starts at the object found by the step before, so player.hp looks for hp
        // inside the value of player.
        at = FindKey(report, at, rest.substr(0, dot));
        if (at == std::string::npos) return "<missing>";
        if (dot == std::string::npos) return report.substr(at, ValueEnd(report, at) - at);
        rest = rest.substr(dot + 1);
    }
}

std::string WithoutTiming(const std::string& report) {
    const std::string key = "\"timing\":";
    const size_t at = report.find(key);
    if (at == std::string::npos) return report;
    // The commas on both sides of the object stay, so the result is for comparing, not for
    // parsing.
    return report.substr(0, at) + report.substr(ValueEnd(report, at + key.size()));
}

// A file that cannot be opened reads as an empty string.
std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "frostline-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's, hence the mutable string. On failure path_
    // stays empty and the destructor removes nothing.
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path SourcePath(const std::string& relative) {
    return std::filesystem::path(FROSTLINE_SOURCE_DIR) / relative;
}

std::filesystem::path BuildPath(const std::string& relative) {
    return std::filesystem::path(FROSTLINE_BUILD_DIR) / relative;
}

DataCopy::DataCopy() : DataCopy(BuildPath("dat")) {}

DataCopy::DataCopy(const std::filesystem::path& built) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    fs::create_directory(path(), ignored);
    for (const fs::directory_entry& entry : fs::directory_iterator(built, ignored)) {
        const std::string name = entry.path().filename().string();
        // A link to these two would let a run write its lists into the built tree.
        if (name != "config" && name != "list") {
            // remove_all deletes such a link without following it, so the built folders survive
            // the cleanup.
            fs::create_directory_symlink(entry.path(), path() / name, ignored);
        }
    }
    for (const char* lists : {"config", "list"}) {
        fs::copy(SourcePath("content") / lists, path() / lists, fs::copy_options::recursive, ignored);
    }
}
