// One run of the game: its world, with the save folder, the trace and the options it was
// started with. Every frontend starts the game through here.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "app/options.hpp"
#include "platform/storage.hpp"
#include "platform/trace.hpp"
#include "platform/world.hpp"

namespace app {

struct Session {
  // In this order: the storage ends (its last saves stored and traced) before the trace.
  std::ofstream trace_file;
  std::unique_ptr<rt::Trace> trace;
  std::unique_ptr<rt::Storage> storage;
  std::unique_ptr<rt::World> world;
  std::string first_room;
  std::uint64_t seed = 0;             // the world's: the --seed, or the clock's when none was given
  std::optional<std::string> layout;  // the text of the layout put in the --start room's place
  std::string trace_path;             // where the trace goes, "" for nowhere
};

// Build the world and install the game, but start nothing yet. False with a message (and the
// exit code, 2 for bad input) when something given is wrong.
// storage: where brelvonda.ini lives; the save folder of the options when null.
bool open_session(const DriverOptions& options, Session& out, std::string& error,
                  std::unique_ptr<rt::Storage> storage = nullptr);

// The end of a run's trace: written out and closed. False, with the message said on the console
// naming the file, when any of it could not be written (a full disk, a closed pipe).
bool finish_trace(Session& session);

// Write a file the driver makes (a dump, a screenshot): a regular file or a new path whole or not
// at all; anything else (a device, a link's far end) straight.
bool write_output_file(const std::string& path, const std::string& text);
// Read a file the driver is given (a script, a layout): a regular file or a pipe, read as it
// comes and refused past `largest` bytes, so that no input can take all memory. False with a
// message naming the file.
constexpr long long largest_input = 16LL << 20;
bool read_input_file(const std::string& path, long long largest, std::string& text,
                     std::string& error);
// A save folder whose files' names would be longer than the system takes: said as that, not
// later as a file that cannot be read.
bool check_save_folder(const std::string& folder, std::string& error);

}  // namespace app
