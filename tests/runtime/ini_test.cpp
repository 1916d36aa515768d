// The key/value file: round trip, defaults, bad lines, and saves that never tear.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/ini.hpp"
#include "platform/storage.hpp"
#include "platform/trace.hpp"

namespace {

namespace fs = std::filesystem;

// Only clears and names the folder; it does not create it. Tests that plant files first call
// create_directories themselves, the others leave that to the first save. The process id in the
// name keeps two runs at the same time out of each other's files.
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
    // The writer's scope ends before g is opened, so g has to get the values from the storage and
    // not from f.
    rt::IniFile f(storage, "game.ini");
    f.write("data", "vc", 3);
    f.write("data", "half", 0.5);
    // Too large for 32 bits but exact in a double; the text check below also wants it written out
    // in full, without an exponent.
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
  // Pins the exact bytes: keys in the order written, no spaces around the equals sign, whole
  // numbers without a decimal point, a line end after the last pair.
  EXPECT_EQ(text, "[data]\nvc=3\nhalf=0.5\nbig=123456789012\n");
  fs::remove_all(dir);
}

TEST(Ini, MissingFileGivesDefaultsAndReadingWritesNothing) {
  rt::MemoryStorage storage;
  rt::IniFile f(storage, "none.ini");
  EXPECT_EQ(f.read("data", "nivel_arcade", 1), 1);
  // With nothing written, close() still succeeds and must not leave an empty file behind.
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
  // Spaces just inside the quotes are trimmed, but a space between digits, an empty pair of quotes
  // or a quote left open makes the value no number.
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

TEST(Ini, SavesGoToTheTraceWhenClosedAndAFailedOneSaysSo) {
  for (const bool refused : {false, true}) {
    rt::MemoryStorage storage;
    storage.refuse_writes = refused;
    rt::Trace trace;
    trace.set_keep(true);
    rt::IniFile f(storage, "t.ini", &trace);
    f.write("data", "vc", 1);
    f.write("data", "musica", 0);
    EXPECT_EQ(f.close(), !refused);
    // Goes in before the closing brace, so a save that worked has no "failed" key at all instead
    // of one set to false.
    const std::string failed = refused ? R"(,"failed":true)" : "";
    // One line for each key, in the order written. The step is 0 because set_step is not called on
    // this trace, and numbers are printed as 1.0 and 0.0 here although the file itself stores 1
    // and 0.
    EXPECT_EQ(trace.lines(),
              (std::vector<std::string>{
                  R"({"step":0,"event":"save","key":"vc","value":1.0)" + failed + "}",
                  R"({"step":0,"event":"save","key":"musica","value":0.0)" + failed + "}"}));
  }
}

TEST(Ini, SaveInterruptedBeforeRenameLeavesTheOldFileWholeAndTheNextSaveStoresBoth) {
  const fs::path dir = fresh_folder("torn");
  rt::FolderStorage storage(dir.string());
  // The callback holds a reference to this counter, so the counter has to outlive the saves made
  // through the storage.
  int reports = 0;
  storage.report = [&reports](const std::string&) { ++reports; };
  {
    rt::IniFile f(storage, "game.ini");
    f.write("data", "vc", 1);
    ASSERT_TRUE(f.close());
  }
  // From here a save gets as far as its temporary file and stops before that file takes the place
  // of game.ini.
  storage.fail_before_rename = true;
  {
    rt::IniFile f(storage, "game.ini");
    f.write("data", "vc", 2);
    f.write("data", "hscore", 5000);
    EXPECT_FALSE(f.close());
  }
  EXPECT_EQ(reports, 1);
  EXPECT_FALSE(storage.problem().empty());
  {
    // A second storage on the same folder sees only what is on disk. The first one still holds the
    // failed save in memory and would answer with vc=2.
    rt::FolderStorage disk(dir.string());
    rt::IniFile g(disk, "game.ini");
    EXPECT_EQ(g.read("data", "vc", 0), 1);
    EXPECT_EQ(g.read("data", "hscore", -1), -1);
  }
  storage.fail_before_rename = false;
  {
    rt::IniFile f(storage, "game.ini");
    // Only musica is written here; vc=2 and hscore=5000 in the final text come from the failed
    // save that the storage kept.
    f.write("data", "musica", 0);
    EXPECT_TRUE(f.close());
  }
  // A successful save clears the problem left by the failed one.
  EXPECT_TRUE(storage.problem().empty());
  rt::FolderStorage disk(dir.string());
  rt::IniFile g(disk, "game.ini");
  EXPECT_EQ(g.text(), "[data]\nvc=2\nhscore=5000\nmusica=0\n");
  // The interrupted save's temporary file was cleared away by the next one.
  int left = 0;
  // Adds one for each name that contains ".tmp.", since the comparison yields a bool.
  for (const auto& e : fs::directory_iterator(dir))
    left += e.path().filename().string().find(".tmp.") != std::string::npos;
  EXPECT_EQ(left, 0);
  fs::remove_all(dir);
}

TEST(Ini, FailingSavesAreReportedOncePerRunAndTriedAgain) {
  rt::MemoryStorage storage;
  std::vector<std::string> reports;
  storage.report = [&reports](const std::string& m) { reports.push_back(m); };
  // Each call opens a new IniFile on the same storage, so the run of failures has to be remembered
  // by the storage and not by the file object.
  const auto save = [&storage](double v) {
    rt::IniFile f(storage, "p.ini");
    f.write("data", "score", v);
    return f.close();
  };
  storage.refuse_writes = true;
  EXPECT_FALSE(save(1));
  EXPECT_FALSE(save(2));
  // The failures of 1 and 2 form one run and give one report. The save of 3 ends that run, so the
  // failure of 4 is reported again.
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_TRUE(storage.files.empty());
  storage.refuse_writes = false;
  EXPECT_TRUE(save(3));
  EXPECT_TRUE(storage.problem().empty());
  storage.refuse_writes = true;
  EXPECT_FALSE(save(4));
  EXPECT_EQ(reports.size(), 2u);
  // Counts each refused store, reported or not: 1, 2 and 4. The file keeps 3, the last value that
  // was accepted.
  EXPECT_EQ(storage.failed_stores(), 3);
  EXPECT_EQ(storage.files["p.ini"], "[data]\nscore=3\n");
}

TEST(Ini, AFileThatCannotBeReadIsNeverWrittenOver) {
  rt::MemoryStorage storage;
  storage.files["p.ini"] = "[data]\nnivel_arcade=31\n";
  // The file exists but cannot be read. Treating it as missing would let the next save replace
  // nivel_arcade=31 with a file holding only vc.
  storage.unreadable.insert("p.ini");
  std::vector<std::string> reports;
  storage.report = [&reports](const std::string& m) { reports.push_back(m); };
  for (double v : {1.0, 2.0}) {
    rt::IniFile f(storage, "p.ini");
    // The caller sees its default, 1, and not the 31 that is in the file.
    EXPECT_EQ(f.read("data", "nivel_arcade", 1), 1);
    f.write("data", "vc", v);
    EXPECT_FALSE(f.close());
  }
  // What this session wrote is still read back from memory.
  storage.unreadable.clear();
  // Even with the file readable again, this storage goes on answering from memory, and the file
  // stays as it was. Two refused saves still make a single report.
  rt::IniFile f(storage, "p.ini");
  EXPECT_EQ(f.read("data", "vc", 0), 2);
  f.close();
  EXPECT_EQ(storage.files["p.ini"], "[data]\nnivel_arcade=31\n");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("cannot read"), std::string::npos);
  EXPECT_FALSE(storage.problem().empty());
}

// A directory, a pipe and a link at the file's name: not read, never replaced, nothing written
// where the link leads.
TEST(Ini, OnlyARegularFileIsReadOrReplaced) {
  const fs::path dir = fresh_folder("kinds");
  fs::create_directories(dir);
  const fs::path outside = dir / "outside.txt";
  std::ofstream(outside) << "[data]\nvc=9\n";
  // The assertion inside the pipe's lambda leaves only that lambda, not the test. Opening a pipe
  // that has no writer blocks, so a reader that did not check the kind first would hang here.
  const std::vector<std::function<void(const fs::path&)>> plant = {
      [](const fs::path& p) { fs::create_directory(p); },
      [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
      [&outside](const fs::path& p) { fs::create_symlink(outside, p); },
  };
  for (std::size_t i = 0; i < plant.size(); ++i) {
    const fs::path target = dir / "game.ini";
    // On a link this removes the link itself, so outside.txt survives from one round to the next.
    fs::remove_all(target);
    plant[i](target);
    // symlink_status describes the link and not the file it leads to; plain status would report a
    // regular file in the third case.
    const auto kind = fs::symlink_status(target).type();
    rt::FolderStorage storage(dir.string());
    rt::IniFile f(storage, "game.ini");
    // For the link, 0 also shows that it was not followed, as the file behind it holds vc=9.
    EXPECT_EQ(f.read("data", "vc", 0), 0) << i;
    f.write("data", "vc", 1);
    EXPECT_FALSE(f.close()) << i;
    EXPECT_FALSE(storage.problem().empty()) << i;
    EXPECT_EQ(fs::symlink_status(target).type(), kind) << i;
  }
  std::ifstream in(outside);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "[data]\nvc=9\n");
  fs::remove_all(dir);
}

// Links planted at every temporary name the next saves could use: the saves neither follow nor
// fail on them.
TEST(Ini, ALinkAtTheTemporaryNameIsNeverFollowed) {
  const fs::path dir = fresh_folder("temp_link");
  fs::create_directories(dir);
  const fs::path outside = dir / "outside.txt";
  std::ofstream(outside) << "keep";
  for (int n = 0; n < 1000; ++n) {
    // The process id is this test's own because the save below runs in the same process.
    const std::string name = "game.ini.tmp." + std::to_string(::getpid()) + "." + std::to_string(n);
    fs::create_symlink(outside, dir / name);
  }
  rt::FolderStorage storage(dir.string());
  rt::IniFile f(storage, "game.ini");
  f.write("data", "vc", 1);
  EXPECT_TRUE(f.close());
  // Both files are checked: a save written through a link would change outside.txt, and one that
  // gave up would leave game.ini missing.
  std::ifstream in(outside);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "keep");
  std::ifstream saved(dir / "game.ini");
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(saved)), {}), "[data]\nvc=1\n");
  fs::remove_all(dir);
}

// A file written by hand keeps everything the reader does not understand, where it stood.
TEST(Ini, RewritingKeepsWhatItCannotParseAndTheByteOrderMark) {
  struct Case {
    std::string before, after;
    double vc;  // read before the write
  };
  const std::string bom = "\xEF\xBB\xBF";
  // What the cases settle: a new key goes at the end of its section, before even a broken header,
  // and a last line without an end gets one first. When [data] appears twice, the later value is
  // the one read and the one rewritten, so 8 becomes 9 and the first vc=1 stays.
  const std::vector<Case> cases = {
      {bom + "[data]\nvc=4\nhscore=7\n", bom + "[data]\nvc=5\nhscore=7\n", 4},
      // Mixed line ends are written back in the style of the first one.
      {"; mine\n[ ]\nx=1\n[data]\r\nvc = 2\r\nnot a pair\r\n\n[other]\ny=2",
       "; mine\n[ ]\nx=1\n[data]\nvc=3\nnot a pair\n\n[other]\ny=2\n", 2},
      {"[data]\r\nvc=4\r\nhscore=7\r\n", "[data]\r\nvc=5\r\nhscore=7\r\n", 4},
      {"[data]\rvc=4\rhscore=7\r", "[data]\rvc=5\rhscore=7\r", 4},
      {"[data]\r\nhscore=7", "[data]\r\nhscore=7\r\nvc=1\r\n", 0},
      {"stray=1\n[data]\nscore=1\n[oth\nz=1\n", "stray=1\n[data]\nscore=1\nvc=1\n[oth\nz=1\n", 0},
      {"[data]\nvc=1\n[x]\n[data]\nvc=8\n", "[data]\nvc=1\n[x]\n[data]\nvc=9\n", 8},
  };
  for (const auto& c : cases) {
    rt::MemoryStorage storage;
    storage.files["h.ini"] = c.before;
    {
      rt::IniFile f(storage, "h.ini");
      const double vc = f.read("data", "vc", 0);
      EXPECT_EQ(vc, c.vc) << c.before;
      // Writes one more than was read, so a file without vc goes from the default 0 to 1.
      f.write("data", "vc", vc + 1);
      EXPECT_TRUE(f.close());
    }
    EXPECT_EQ(storage.files["h.ini"], c.after) << c.before;
    // And it reads back the same way the next time.
    rt::IniFile g(storage, "h.ini");
    EXPECT_EQ(g.read("data", "vc", 0), c.vc + 1) << c.before;
    EXPECT_EQ(g.text(), c.after);
  }
  // A section named by spaces alone stays readable after a save.
  rt::MemoryStorage storage;
  storage.files["s.ini"] = "[ ]\nk=4\n";
  {
    rt::IniFile f(storage, "s.ini");
    // The empty name has to reach the section written as [ ]. The new key j joins k there, and
    // both must still be found after the save.
    f.write("", "j", 1);
    f.close();
  }
  rt::IniFile f(storage, "s.ini");
  EXPECT_EQ(f.read("", "k", 0), 4);
  EXPECT_EQ(f.read("", "j", 0), 1);
}

// Reading is linear: a file of 200,000 keys opens in well under the time a reader that searched
// its keys for each new one would need (about a minute). Timed in processor time, which a
// machine busy with other work (./test runs its stages side by side) does not stretch.
TEST(Ini, AHugeFileOpensQuickly) {
  std::string text = "[data]\n";
  for (int i = 0; i < 200000; ++i)
    text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
  rt::MemoryStorage storage;
  storage.files["big.ini"] = text;
  // The text is built before the clock starts, so only opening, one read, one write and producing
  // the text are timed.
  const std::clock_t start = std::clock();
  rt::IniFile f(storage, "big.ini");
  EXPECT_EQ(f.read("data", "key199999", 0), 199999);
  f.write("data", "new", 1);
  // The added line, new=1 and its line end, is six bytes; the rest must come back at the same
  // length.
  EXPECT_EQ(f.text().size(), text.size() + 6);
  const double seconds = double(std::clock() - start) / CLOCKS_PER_SEC;
  EXPECT_LT(seconds, 8.0);
}

TEST(Ini, NumbersReadBackEqual) {
  // 0.1 has no exact binary form and 1e20 is beyond 64-bit integers, so the text needs enough
  // digits, and an exponent or a long form, for the comparison below to hold exactly.
  for (double v : {0.0, 1.0, -3.0, 50.0, 1.5, 0.1, 1e20, 123456789.25}) {
    double back = 0;
    ASSERT_TRUE(rt::parse_number(rt::format_number(v), back)) << v;
    EXPECT_EQ(back, v);
  }
  // Decimal only: a hexadecimal value, a word or a NUL inside the value is not a number.
  double out = 0;
  // The last entry is given its length, 5, or the string would stop at the NUL. Its literal is in
  // two parts because \034 written together would be read as one octal escape.
  for (const std::string& bad : std::vector<std::string>{
           "", "1x", "x1", "nan", "inf", "1 2", "0x1A", "0x1a", "1e", ".", "-", "+.e1", "1e308e1",
           std::string("12\0"
                       "34",
                       5)}) {
    EXPECT_FALSE(rt::parse_number(bad, out)) << bad;
  }
  // A leading plus, a point with digits on one side only, either case of the exponent letter and
  // spaces around the number are accepted.
  for (const auto& [text, value] : std::vector<std::pair<std::string, double>>{{"26", 26},
                                                                               {"+3", 3},
                                                                               {"-0.5", -0.5},
                                                                               {".5", 0.5},
                                                                               {"7.", 7},
                                                                               {"1E3", 1000},
                                                                               {"1e+20", 1e20},
                                                                               {"  42 ", 42}}) {
    EXPECT_TRUE(rt::parse_number(text, out)) << text;
    EXPECT_EQ(out, value) << text;
  }
}

}  // namespace
