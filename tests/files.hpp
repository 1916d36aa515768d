// Real files for the tests that run the game or the runtime on a folder: a scratch folder of
// this test process's own, and a file read whole.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_files {

// An empty folder under the system's temporary one, named for the test and this process, so
// that test programs running side by side never share one.
inline std::filesystem::path scratch_folder(const std::string& name) {
  const std::filesystem::path p = std::filesystem::temp_directory_path() /
                                  ("brelvonda_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

// The whole file as bytes; empty when it cannot be read.
inline std::string read_text(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace testing_files
