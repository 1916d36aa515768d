// The progress code: both modes' levels and the high score in 11 symbols a player can read out
// or type on another device ("7CH2-9WAF-L3R"). Entering one takes in what it holds the way a
// save of another copy is taken in: nothing goes down.
//
// Format: 16 symbols, "23456789ACFHLRWY" (the digits but 0 and 1, which read like O and I, and
// letters whose names do not rhyme with each other), 4 bits each. The data symbols hold the fields
// one after another, most significant bit first: the arcade level (6 bits), the relax level (6),
// the high score (24). Two check symbols follow: the sum of each data symbol times its place (1, 2,
// ...) and the number of data symbols, modulo 251, so that any one symbol typed wrong is refused. A
// newer build may add fields after these; this one reads the fields it knows and leaves the rest.
// Dashes and spaces are ignored, and case.
#pragma once

#include <string>
#include <vector>

#include "platform/ini.hpp"

namespace brelvonda {

struct ProgressCode {
  double nivel_arcade = 1, nivel_relax = 1, hscore = 0;
};

std::string make_progress_code(const ProgressCode& progress);
// False with the reason when the text is not a code of this game.
bool read_progress_code(const std::string& text, ProgressCode& out, std::string& why);

// What a saved-progress file holds, as a code carries it (brought into the game's ranges).
ProgressCode progress_in(const rt::IniFile& file);
// The saves that take a code in: each of its keys kept at the higher of the file's and the code's.
std::vector<rt::IniWrite> progress_writes(const ProgressCode& code);

}  // namespace brelvonda
