// Replays: the compact form and its text read back to the same game, everything that is not a
// whole unchanged replay refused with its reason, the rules version tied to the recorded game,
// and replays made, proved and watched through the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/replay_run.hpp"
#include "app/script.hpp"
#include "core/replay.hpp"
#include "core/rules_version.hpp"
#include "files.hpp"
#include "platform/random.hpp"

namespace {

namespace fs = std::filesystem;
using brelvonda::Replay;
using brelvonda::ReplayEvent;
using testing_files::read_text;

// One of each kind of input, touches on and off the column centres, and a layout of its own.
Replay every_kind() {
  Replay r;
  r.rules = brelvonda::rules_version;
  r.seed = 0xFEDCBA9876543210ull;
  r.relax = true;
  r.level = 50;
  r.has_layout = true;
  r.layout = "# a field\no o o o o o o o o o\n";
  r.no_ads = true;
  r.game_speed = 0;
  r.steps = 100000;
  const auto touch = [](long long step, ReplayEvent::Type type, double x, double y) {
    ReplayEvent e;
    e.step = step;
    e.type = type;
    e.x = x;
    e.y = y;
    return e;
  };
  r.events.push_back(touch(1, ReplayEvent::Type::press, 24, 300));    // a column, first touch
  r.events.push_back(touch(1, ReplayEvent::Type::press, 456, 300));   // a column at the same y
  r.events.push_back(touch(40, ReplayEvent::Type::press, 456, 301));  // another y
  r.events.push_back(touch(41, ReplayEvent::Type::press, 25, 301));   // off the centres
  r.events.push_back(touch(90, ReplayEvent::Type::press, -3, 900));   // off the field
  ReplayEvent hold = touch(200, ReplayEvent::Type::hold, 100.5, 0.1);
  hold.length = 7000;
  r.events.push_back(hold);
  r.events.push_back(touch(201, ReplayEvent::Type::press, -0.0, 2e6));  // kept exactly
  ReplayEvent back;
  back.step = 5000;
  back.type = ReplayEvent::Type::back;
  r.events.push_back(back);
  for (const rt::Key k : {rt::Key::left, rt::Key::pause, rt::Key::push, rt::Key::hint}) {
    ReplayEvent key;
    key.step = 5001;
    key.type = ReplayEvent::Type::key;
    key.key = k;
    r.events.push_back(key);
  }
  ReplayEvent text;
  text.step = 100000;
  text.type = ReplayEvent::Type::text;
  text.text = "7L92-346Y~";
  r.events.push_back(text);
  return r;
}

void expect_same(const Replay& a, const Replay& b) {
  EXPECT_EQ(a.rules, b.rules);
  EXPECT_EQ(a.seed, b.seed);
  EXPECT_EQ(a.relax, b.relax);
  EXPECT_EQ(a.level, b.level);
  EXPECT_EQ(a.has_layout, b.has_layout);
  EXPECT_EQ(a.layout, b.layout);
  EXPECT_EQ(a.no_ads, b.no_ads);
  EXPECT_EQ(a.reduced_flashes, b.reduced_flashes);
  EXPECT_EQ(a.game_speed, b.game_speed);
  EXPECT_EQ(a.steps, b.steps);
  ASSERT_EQ(a.events.size(), b.events.size());
  for (std::size_t i = 0; i < a.events.size(); ++i) {
    const ReplayEvent &x = a.events[i], &y = b.events[i];
    EXPECT_EQ(x.step, y.step) << i;
    EXPECT_EQ(x.type, y.type) << i;
    if (x.type == ReplayEvent::Type::press || x.type == ReplayEvent::Type::hold) {
      EXPECT_EQ(x.x, y.x) << i;
      EXPECT_EQ(std::signbit(x.x), std::signbit(y.x)) << i;
      EXPECT_EQ(x.y, y.y) << i;
    }
    if (x.type == ReplayEvent::Type::hold) {
      EXPECT_EQ(x.length, y.length) << i;
    }
    if (x.type == ReplayEvent::Type::key) {
      EXPECT_EQ(x.key, y.key) << i;
    }
    if (x.type == ReplayEvent::Type::text) {
      EXPECT_EQ(x.text, y.text) << i;
    }
  }
}

TEST(Replay, EveryKindOfInputReadsBackInBothForms) {
  const Replay r = every_kind();
  const std::string bytes = brelvonda::encode_replay(r);
  Replay back;
  std::string why;
  ASSERT_TRUE(brelvonda::decode_replay(bytes, back, why)) << why;
  expect_same(r, back);

  const std::string text = brelvonda::replay_text(bytes);
  EXPECT_EQ(
      text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
      std::string::npos)
      << text;
  // The text alone, a link that carries it, with line ends around, and the binary: one replay.
  for (const std::string& form :
       {text, "https://example.org/play/#replay=" + text + "\n", "  " + text + "\r\n", bytes}) {
    Replay again;
    ASSERT_TRUE(brelvonda::replay_from_file_text(form, again, why)) << why << "\n" << form;
    expect_same(r, again);
  }
  // Every length of text against the binary, so that each of base64's endings is read.
  for (std::size_t n = 0; n < 8; ++n) {
    if (n == 0) continue;
    const std::string b = bytes.substr(0, n);
    std::string decoded;
    ASSERT_TRUE(brelvonda::replay_from_text(brelvonda::replay_text(b), decoded, why)) << n;
    EXPECT_EQ(decoded, b) << n;
  }
}

TEST(Replay, ATapOnAColumnTakesTwoBytes) {
  // Taps on column centres at one height, 30 steps apart: 600 of them is a long game, a few
  // minutes of play.
  Replay r;
  r.rules = brelvonda::rules_version;
  r.seed = 123456789;
  r.steps = 18000;
  for (int i = 0; i < 600; ++i) {
    ReplayEvent e;
    e.step = 30 * (i + 1);
    e.x = 24 + 48 * (i * 7 % 10);
    e.y = 300;
    r.events.push_back(e);
  }
  EXPECT_LE(brelvonda::encode_replay(r).size(), 2 * 600 + 32u);
}

TEST(Replay, WhatIsNotAWholeUnchangedReplayIsRefusedWithItsReason) {
  const std::string bytes = brelvonda::encode_replay(every_kind());
  Replay out;
  std::string why;
  // Every cut, at every length.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_FALSE(brelvonda::decode_replay(bytes.substr(0, n), out, why)) << n;
    EXPECT_TRUE(why.find("truncated") != std::string::npos ||
                why.find("not a replay") != std::string::npos)
        << n << ": " << why;
  }
  struct Case {
    std::string contents;
    const char* reason;
  };
  std::string other_format = bytes;
  other_format[3] = 2;
  std::string longer = bytes + "x";
  const std::vector<Case> cases = {
      {"", "not a replay: it is empty"},
      {"\x89PNG\r\n\x1a\n", "not a replay"},
      {"# a script\n3 press 24 300\n", "holds a character that is none of the form's"},
      {"QlJW", "truncated"},  // "BRV" alone, as text
      {"QlJY", "not a replay (it does not begin as one)"},
      {brelvonda::replay_text(bytes).substr(1), "not a replay"},
      {brelvonda::replay_text(bytes) + "A", "cut short"},
      {longer, "check does not match"},
      {other_format, "check does not match"},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(brelvonda::replay_from_file_text(c.contents, out, why)) << c.contents;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
}

TEST(Replay, FieldsOutOfRangeAreRefusedEvenWithARightCheck) {
  struct Case {
    void (*change)(Replay&);
    const char* reason;
  };
  const std::vector<Case> cases = {
      {[](Replay& r) { r.level = 51; }, "its head cannot be read"},
      {[](Replay& r) { r.level = 0; }, "the level is not 1 to 50"},
      {[](Replay& r) { r.steps = brelvonda::replay_most_steps + 1; }, "the steps played"},
      {[](Replay& r) { r.events.back().step = r.steps + 1; }, "outside the steps played"},
      {[](Replay& r) { r.events[5].length = 0; }, "held touch's length"},
      {[](Replay& r) { r.events[8].key = static_cast<rt::Key>(9); }, "none of the game's"},
      {[](Replay& r) { r.events.back().text = "tab\there"; }, "not printable"},
      {[](Replay& r) { r.events.back().text.clear(); }, "not printable"},
      {[](Replay& r) { r.events.back().text = "two words"; }, "not printable"},
      {[](Replay& r) { r.events.back().text = "a#comment"; }, "not printable"},
      {[](Replay& r) { r.events[3].x = 1e300 * 1e300; }, "place cannot be read"},
  };
  for (const Case& c : cases) {
    Replay r = every_kind();
    c.change(r);
    Replay out;
    std::string why;
    EXPECT_FALSE(brelvonda::decode_replay(brelvonda::encode_replay(r), out, why)) << c.reason;
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
  }
  // A tap on an eleventh column; a column tap before any touch has given its height. Made by
  // hand, the check (the CRC-32 of the bytes before it) made again over the changed bytes.
  const auto recheck = [](std::string b) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i + 4 < b.size(); ++i) {
      c ^= static_cast<std::uint8_t>(b[i]);
      for (int k = 0; k < 8; ++k)
        c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    c ^= 0xFFFFFFFFu;
    for (int k = 0; k < 4; ++k)
      b[b.size() - 4 + k] = static_cast<char>((c >> (8 * k)) & 0xFF);
    return b;
  };
  Replay only_tap;
  only_tap.rules = 1;
  only_tap.steps = 10;
  only_tap.events.resize(2);
  only_tap.events[0].x = 24;
  only_tap.events[0].y = 5;
  only_tap.events[1].x = 72;
  only_tap.events[1].y = 5;
  const std::string bytes = brelvonda::encode_replay(only_tap);
  // The second is one byte of gap and the tap's byte, last before the check.
  ASSERT_EQ(static_cast<std::uint8_t>(bytes[bytes.size() - 5]), 0x81);
  std::string eleventh = bytes;
  eleventh[eleventh.size() - 5] = static_cast<char>(0x8A);
  Replay out;
  std::string why;
  EXPECT_FALSE(brelvonda::decode_replay(recheck(eleventh), out, why));
  EXPECT_NE(why.find("none of the field's"), std::string::npos) << why;
  // With the first touch gone (its bytes cut out), the tap has no height to take.
  only_tap.events.erase(only_tap.events.begin());
  only_tap.events[0].step = 1;
  std::string first = brelvonda::encode_replay(only_tap);
  EXPECT_TRUE(brelvonda::decode_replay(first, out, why)) << why;  // written whole: not a tap
  const std::string tap_alone =
      std::string(first.begin(), first.end() - 4 - 5) + '\x01' + '\x81' + std::string(4, '\0');
  EXPECT_FALSE(brelvonda::decode_replay(recheck(tap_alone), out, why));
  EXPECT_NE(why.find("none of the field's"), std::string::npos) << why;
  EXPECT_TRUE(brelvonda::decode_replay(recheck(bytes), out, why)) << "the rechecking is right";
}

// The version of the rules is one line per version in tests/game/recordings/rules_versions.txt:
// the version and the fingerprint of the recorded game's dumps it plays. A change of the rules
// re-records the game (its dumps change), and then this test fails until the version is raised
// and the new line added.
std::uint64_t fnv1a(std::uint64_t h, const std::string& s) {
  for (const char c : s) {
    h ^= static_cast<std::uint8_t>(c);
    h *= 0x100000001b3ull;
  }
  return h;
}

TEST(RulesVersion, IsTheOneOfTheRecordedGamesDumps) {
  const fs::path rec = fs::path(BRELVONDA_SOURCE_DIR) / "tests/game/recordings";
  std::vector<fs::path> dumps;
  for (const auto& e : fs::directory_iterator(rec / "first_game.expected")) {
    if (e.path().extension() == ".json") dumps.push_back(e.path());
  }
  std::sort(dumps.begin(), dumps.end());
  ASSERT_FALSE(dumps.empty());
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const fs::path& p : dumps)
    h = fnv1a(fnv1a(h, p.filename().string() + "\n"), read_text(p));
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));

  std::istringstream lines(read_text(rec / "rules_versions.txt"));
  std::vector<std::pair<unsigned, std::string>> versions;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    unsigned v = 0;
    std::string fingerprint;
    ASSERT_TRUE(words >> v >> fingerprint) << line;
    versions.emplace_back(v, fingerprint);
  }
  ASSERT_FALSE(versions.empty());
  for (std::size_t i = 0; i < versions.size(); ++i) {
    EXPECT_EQ(versions[i].first, i + 1) << "one line per version, from 1 up";
    for (std::size_t j = 0; j < i; ++j)
      EXPECT_NE(versions[i].second, versions[j].second) << "a version plays a game of its own";
  }
  EXPECT_EQ(versions.back().second, hex)
      << "the recorded game's dumps changed: raise rules_version in src/core/rules_version.hpp "
         "and add the line \""
      << versions.size() + 1 << " " << hex << "\" to tests/game/recordings/rules_versions.txt";
  EXPECT_EQ(versions.back().first, brelvonda::rules_version)
      << "src/core/rules_version.hpp and the last line of rules_versions.txt disagree";
}

}  // namespace
