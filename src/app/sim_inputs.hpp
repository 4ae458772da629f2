// The simulator's checks of what its command line names, and its save folder.
#pragma once

#include <string>

#include "app/sim_options.hpp"

// Whether a file can be written at path (its folder exists and takes files, and
// the file, when it is there, can be overwritten); why not in `why`.
bool CanWriteFile(const std::string& path, std::string& why);

// Every output (--shot, --audio-out) can be written and the --talk conversation
// exists in the data tree. False with a one-line reason naming it in error.
bool CheckNamedFiles(const SimOptions& options, std::string& error);

// The folder the run reads and writes its saved lists in: --save-dir (made when
// missing), or a fresh temporary folder that RemoveTemporarySaves deletes. Its
// missing lists are copied from the data tree, so a run starts from them and
// never touches a player's own saves.
bool PrepareSaveFolder(const SimOptions& options, std::string& error);
void RemoveTemporarySaves();
