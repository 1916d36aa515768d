// Small pieces of writing files on a POSIX file system that saves and the driver's outputs share.
#pragma once

#include <string>

namespace rt {

// Write all of text to the descriptor, going on after interruptions; false with errno set.
bool write_all(int fd, const std::string& text);

// Create a temporary file of the caller's own beside target (target.tmp.PID.N), never opening an
// existing file or the far end of a link left at its name. The descriptor, or -1 with errno set;
// temp is the name tried last.
int create_temp_beside(const std::string& target, std::string& temp);

// The prefix of every name create_temp_beside makes for target.
std::string temp_prefix(const std::string& target);

}  // namespace rt
