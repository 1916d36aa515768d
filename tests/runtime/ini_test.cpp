// The key/value file: round trip, defaults, bad lines, and saves that never tear.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "platform/ini.hpp"
#include "platform/storage.hpp"
#include "platform/trace.hpp"

namespace {

namespace fs = std::filesystem;

fs::path fresh_folder(const std::string& name) {
  const fs::path p =
      fs::temp_directory_path() / ("brelvonda_ini_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  return p;
}

TEST(Ini, RoundTripThroughAFolder) {
  const fs::path dir = fresh_folder("round");
  rt::FolderStorage storage(dir.string());
  {
    rt::IniFile f(storage, "game.ini");
    f.write("data", "vc", 3);
    f.write("data", "half", 0.5);
    f.write("data", "big", 123456789012);
    EXPECT_TRUE(f.close());
  }
  rt::IniFile g(storage, "game.ini");
  EXPECT_EQ(g.read("data", "vc", 0), 3);
  EXPECT_EQ(g.read("data", "half", 0), 0.5);
  EXPECT_EQ(g.read("data", "big", 0), 123456789012.0);
  EXPECT_EQ(g.read("other", "vc", -1), -1);
  std::ifstream in(dir / "game.ini");
  std::string text((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(text, "[data]\nvc=3\nhalf=0.5\nbig=123456789012\n");
  fs::remove_all(dir);
}

TEST(Ini, MissingFileGivesDefaultsAndReadingWritesNothing) {
  rt::MemoryStorage storage;
  rt::IniFile f(storage, "none.ini");
  EXPECT_EQ(f.read("data", "nivel_arcade", 1), 1);
  EXPECT_TRUE(f.close());
  EXPECT_TRUE(storage.files.empty());
}

TEST(Ini, MalformedLinesAreSkippedNotFatal) {
  rt::MemoryStorage storage;
  storage.files["x.ini"] =
      "orphan=1\n[data]\nvc=4\nthis is not a pair\nscore=abc\n=5\n; note\n"
      "hscore = \"77\"\r\n[broken\nmusica=0\n";
  rt::IniFile f(storage, "x.ini");
  EXPECT_EQ(f.read("data", "vc", 0), 4);
  EXPECT_EQ(f.read("data", "score", 9), 9);  // not a number: the default
  EXPECT_EQ(f.read("data", "hscore", 0), 77);
  EXPECT_EQ(f.read("data", "musica", 1), 1);  // after a broken header: outside any section
  EXPECT_EQ(f.skipped_lines(), (std::vector<int>{1, 4, 6, 9, 10}));
}

TEST(Ini, QuotedValuesAreReadInsideTheirQuotes) {
  struct Case {
    const char* line;
    double read;  // -1: not a number, the default
  };
  const Case cases[] = {
      {"score=\"1500\"", 1500}, {"score = \"  1500  \"", 1500}, {"score=\" 15 00 \"", -1},
      {"score=\"\"", -1},       {"score=\"1500", -1},           {"score=  \"2.5\"  ", 2.5},
  };
  for (const auto& c : cases) {
    rt::MemoryStorage storage;
    storage.files["q.ini"] = std::string("[data]\n") + c.line + "\n";
    rt::IniFile f(storage, "q.ini");
    EXPECT_EQ(f.read("data", "score", -1), c.read) << c.line;
  }
}

TEST(Ini, WritesGoToTheTrace) {
  rt::MemoryStorage storage;
  rt::Trace trace;
  trace.set_keep(true);
  rt::IniFile f(storage, "t.ini", &trace);
  f.write("data", "vc", 1);
  ASSERT_EQ(trace.lines().size(), 1u);
  EXPECT_EQ(trace.lines()[0], R"({"step":0,"event":"save","key":"vc","value":1.0})");
}

TEST(Ini, SaveInterruptedBeforeRenameLeavesTheOldFileWhole) {
  const fs::path dir = fresh_folder("torn");
  rt::FolderStorage storage(dir.string());
  {
    rt::IniFile f(storage, "game.ini");
    f.write("data", "vc", 1);
    ASSERT_TRUE(f.close());
  }
  storage.fail_before_rename = true;
  {
    rt::IniFile f(storage, "game.ini");
    f.write("data", "vc", 2);
    f.write("data", "hscore", 5000);
    EXPECT_FALSE(f.close());
  }
  storage.fail_before_rename = false;
  rt::IniFile g(storage, "game.ini");
  EXPECT_EQ(g.read("data", "vc", 0), 1);
  EXPECT_EQ(g.read("data", "hscore", -1), -1);
  fs::remove_all(dir);
}

TEST(Ini, NumbersReadBackEqual) {
  for (double v : {0.0, 1.0, -3.0, 50.0, 1.5, 0.1, 1e20, 123456789.25}) {
    double back = 0;
    ASSERT_TRUE(rt::parse_number(rt::format_number(v), back)) << v;
    EXPECT_EQ(back, v);
  }
  double out = 0;
  for (const char* bad : {"", "1x", "x1", "nan", "inf", "1 2"}) {
    EXPECT_FALSE(rt::parse_number(bad, out)) << bad;
  }
}

}  // namespace
