// ConfigFolder: the folder that holds the program's own files between runs: the window state files
// ("mf.kvq", "flf.kvq", ...) and the formats library ("forlib.kvq"). It is the user's configuration
// folder for this program (on Linux $XDG_CONFIG_HOME/<application name>, usually
// ~/.config/Trimora), so that an installed program whose executable lies in a read-only folder can
// still keep them. The file names and formats are the same wherever the folder is.
#pragma once

#include <string>

// The folder as a path without a trailing separator. When create is true the folder is made first
// if it does not exist yet (for writing); a folder that cannot be made is still answered, and the
// write that follows then fails on its own, silently for these files.
// REQUIRES: a QCoreApplication exists (the folder is named after the application).
std::string ConfigFolder(bool create);

// ConfigFolder(create) followed by "/" and file_name.
std::string ConfigFilePath(const std::string& file_name, bool create);
