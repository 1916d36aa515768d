/*
 * Prints the saved progress as a code, or takes a given code into the save and prints the levels
 * and high score that result. A given code is decoded before the storage object exists, so a
 * refused one leaves no trace. Its writes are then submitted and flushed, and the file is read
 * afresh, so the answer shows what the save holds and not what was asked for.
 */
#include "app/progress_code_run.hpp"

#include <iostream>
#include <optional>
#include <string>

#include "app/session.hpp"
#include "core/progress_code.hpp"
#include "platform/ini.hpp"
#include "platform/storage.hpp"

namespace app {

namespace {
const char* const file_name = "brelvonda.ini";
}

int run_progress_code(const DriverOptions& o) {
  const std::string folder = o.save_dir.empty() ? rt::default_save_folder("brelvonda") : o.save_dir;
  std::string error;
  if (!check_save_folder(folder, error)) {
    std::cerr << "brelvonda: " << error << "\n";
    return 2;
  }
  brelvonda::ProgressCode entered;
  if (!o.enter_code.empty() && !brelvonda::read_progress_code(o.enter_code, entered, error)) {
    std::cerr << "brelvonda: --enter-code: " << error << "; nothing was changed\n";
    return 2;
  }
  rt::FolderStorage storage(folder);
  storage.report = [](const std::string& message) {
    std::cerr << "brelvonda: " << message << "\n";
  };
  if (!o.enter_code.empty()) {
    const auto writes = brelvonda::progress_writes(entered);
    // The writes are applied to the text the storage hands in as stored, not to a copy read
    // earlier here. The lambda holds its own copy of them.
    storage.submit(file_name, [writes](const std::string* stored) {
      return rt::apply_writes(stored, writes);
    });
    // The count of failed stores and the look below both need the store to have been tried by now.
    storage.flush();
    if (storage.failed_stores() > 0) return 1;
  }
  // Only a look: the folder is not made, and a file that cannot be read is no fresh start.
  std::string why;
  const std::optional<std::string> text = storage.look(file_name, why);
  if (!text && !why.empty()) {
    std::cerr << "brelvonda: cannot read the saved progress (" << why << "); no code is made\n";
    return 2;
  }
  // A missing file with no reason given counts as an empty one, so a new player gets a code too.
  const rt::IniFile file(text ? *text : std::string());
  const brelvonda::ProgressCode now = brelvonda::progress_in(file);
  if (!o.enter_code.empty()) {
    std::cout << "arcade level " << rt::format_number(now.nivel_arcade) << ", relax level "
              << rt::format_number(now.nivel_relax) << ", high score "
              << rt::format_number(now.hscore) << "\n";
  } else {
    std::cout << brelvonda::make_progress_code(now) << "\n";
  }
  std::cout.flush();
  // The flush comes first because a full disk or closed output may show in the stream's state no
  // earlier.
  if (!std::cout) {
    std::cerr << "brelvonda: the standard output: cannot write the answer\n";
    return 1;
  }
  return 0;
}

}  // namespace app
