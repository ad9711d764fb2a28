// Names of the temporary files and folders the programs make, and the clean-up of those a killed
// process left behind. Every temporary carries the number of the process that made it
// (".pile.tv7d.torva-4711-Ab3xYz" beside a project, "torva-run-4711-Ab3xYz" in the temporary
// folder), so that the next save or run can tell what a live process is still writing from what no
// process will ever finish, and remove only the latter. Shared by the analysis, the front end and the
// Python module.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace torva {

// The prefix of the temporary files written beside `target` and put in its place when complete:
// "." + its file name (cut to 200 characters, so that the whole name stays within what a file system
// allows) + ".torva-".
std::string temporaryPrefixBeside(const std::filesystem::path& target);

// The path without its last six characters of a new temporary of this process in `folder`:
// folder / (prefix + process number + "-"). Append six letters or digits ("XXXXXX" for mkstemp or
// mkdtemp) to make the name.
std::string temporaryStem(const std::filesystem::path& folder, std::string_view prefix);

// Removes the entries of `folder` that are temporaries named with `prefix` (prefix, a process number,
// "-" and six letters or digits) whose process is gone, which belong to this user; a folder goes with
// its content. A temporary of a live process, whoever's, is never touched, nor is any other entry.
// Best effort: what cannot be read or removed stays, silently.
void removeStaleTemporaries(const std::filesystem::path& folder, std::string_view prefix);

// True when `folder` holds a temporary named with `prefix`, of any process, live or gone.
bool hasTemporary(const std::filesystem::path& folder, std::string_view prefix);

}  // namespace torva
