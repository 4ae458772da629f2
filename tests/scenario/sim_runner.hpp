// Runs build/frostline-sim as a child process and reads its report.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SimResult {
    int exitStatus = -1;
    std::string output;  // standard output
    std::string report;  // its last line
};

// Runs the simulator with these arguments (standard error goes to the test log).
// Without a --data argument it runs on a fresh DataCopy of the built data tree.
// Without --save-dir the simulator itself keeps its lists in a temporary folder.
SimResult RunSim(const std::vector<std::string>& args);

// Runs a shell command; output holds its standard output and, with
// withErrors, its standard error too.
SimResult RunCommand(const std::string& command, bool withErrors = false);

// A word quoted for the shell.
std::string Quote(const std::string& word);

// The text of a field of the report: a number, a quoted string, null or an object.
std::string ReportField(const std::string& report, const std::string& path);

// The report without its "timing" object, which differs from run to run.
std::string WithoutTiming(const std::string& report);

std::string ReadFileBytes(const std::filesystem::path& path);

// A fresh empty folder, removed with the object.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A private data tree for one run: the built tree's folders linked, except the
// folders of the saved lists, which are copies of the shipped lists in content/
// (never what a play left in the built tree). Beside it, an empty folder for a
// run's --save-dir.
class DataCopy {
public:
    explicit DataCopy(const std::filesystem::path& built);
    DataCopy();  // of build/dat
    std::filesystem::path path() const { return root_.path() / "dat"; }
    std::filesystem::path saves() const { return root_.path() / "saves"; }

private:
    TempDir root_;
};

std::filesystem::path SourcePath(const std::string& relative);
std::filesystem::path BuildPath(const std::string& relative);
