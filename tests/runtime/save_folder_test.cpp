// Saves made on what the file holds when they run, on a saving thread of their own, under a lock
// that may be missing or planted, and files too large to be saved progress.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files.hpp"
#include "platform/ini.hpp"
#include "platform/storage.hpp"
#include "platform/trace.hpp"
#include "platform/world.hpp"

namespace {

namespace fs = std::filesystem;
using Merge = rt::IniWrite::Merge;

using testing_files::read_text;

rt::Storage::Edit writes(std::vector<rt::IniWrite> w) {
  return [w](const std::string* stored) { return rt::apply_writes(stored, w); };
}

TEST(Merge, EachKeyMeetsWhatTheFileHolds) {
  struct Case {
    const char* stored;  // nullptr: no file
    rt::IniWrite write;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"[data]\nhscore=75000\n",
       {"data", "hscore", 30000, Merge::keep_higher},
       "[data]\nhscore=75000\n"},
      {"[data]\nhscore=30000\n",
       {"data", "hscore", 75000, Merge::keep_higher},
       "[data]\nhscore=75000\n"},
      {"[data]\nhscore=lots\n", {"data", "hscore", 5, Merge::keep_higher}, "[data]\nhscore=5\n"},
      {nullptr, {"data", "nivel_arcade", 4, Merge::keep_higher}, "[data]\nnivel_arcade=4\n"},
      {"[data]\nscore=9000\n", {"data", "score", 10, Merge::set}, "[data]\nscore=10\n"},
      // A count raised by this copy alone, by another one since, or edited below 0.
      {"[data]\nvc=6\n", {"data", "vc", 7, Merge::count}, "[data]\nvc=7\n"},
      {"[data]\nvc=9\n", {"data", "vc", 7, Merge::count}, "[data]\nvc=10\n"},
      {"[data]\nvc=-4\n", {"data", "vc", 1, Merge::count}, "[data]\nvc=1\n"},
  };
  for (const auto& c : cases) {
    const std::string stored = c.stored ? c.stored : "";
    EXPECT_EQ(rt::apply_writes(c.stored ? &stored : nullptr, {c.write}), c.after)
        << (c.stored ? c.stored : "(none)") << " + " << c.write.key;
  }
}

// Saves submitted to a folder are stored in order, off the caller's thread; an access made
// directly afterwards sees them, and so does another storage once the first is flushed.
TEST(SaveFolder, SubmittedSavesAreStoredInOrderAndFlushed) {
  const fs::path dir = testing_files::scratch_folder("save_order");
  {
    rt::FolderStorage storage(dir.string());
    for (int i = 1; i <= 300; ++i) {
      storage.submit("game.ini", writes({{"data", "musica", double(i % 2), Merge::set},
                                         {"data", "last", double(i), Merge::set}}));
    }
    rt::IniFile now(storage, "game.ini");
    EXPECT_EQ(now.read("data", "last", 0), 300);
    now.close();
    storage.submit("game.ini", writes({{"data", "last", 301, Merge::set}}));
  }  // the end of the storage waits for its saves
  EXPECT_EQ(read_text(dir / "game.ini"), "[data]\nmusica=0\nlast=301\n");
  fs::remove_all(dir);
}

// A save stored on the saving thread, where the file held more than this copy asked (another
// copy's win): its trace line says what the file kept, in the place and step it was asked in,
// and the lines after it wait for it.
TEST(SaveFolder, ASavesTraceLinesSayWhatItsStoreKeptInTheOrderAsked) {
  const fs::path dir = testing_files::scratch_folder("save_trace");
  std::ofstream(dir / "game.ini") << "[data]\nhscore=90000\n";
  rt::Trace trace;
  trace.set_keep(true);
  {
    rt::FolderStorage storage(dir.string());
    rt::WorldConfig config;
    config.storage = &storage;
    config.trace = &trace;
    rt::World world(config);
    trace.set_step(7);
    world.save_ini("game.ini", {{"data", "hscore", 30000, Merge::keep_higher},
                                {"data", "score", 30000, Merge::set},
                                {"data", "vc", 1, Merge::count}});
    trace.set_step(8);
    world.debug("after the save");
    storage.flush();
  }
  const std::vector<std::string> want = {
      R"({"step":7,"event":"save","key":"hscore","value":90000.0})",
      R"({"step":7,"event":"save","key":"score","value":30000.0})",
      R"({"step":7,"event":"save","key":"vc","value":1.0})",
      R"({"step":8,"event":"debug","text":"after the save"})"};
  EXPECT_EQ(trace.lines(), want);
  EXPECT_EQ(read_text(dir / "game.ini"), "[data]\nhscore=90000\nscore=30000\nvc=1\n");
  fs::remove_all(dir);
}

// A link or a folder at the lock's name: said once, the saves go on whole, nothing is written
// where the link leads, and temporary files of a copy that died are still cleared away.
TEST(SaveFolder, ALockThatCannotBeUsedIsSaidOnceAndSavingGoesOn) {
  const fs::path dir = testing_files::scratch_folder("save_lock");
  const fs::path outside = dir / "outside.txt";
  std::ofstream(outside) << "keep";
  // The PID of a process that has ended.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ::waitpid(gone, nullptr, 0);
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> plant = {
      {"a link", [&outside](const fs::path& p) { fs::create_symlink(outside, p); }},
      {"a folder", [](const fs::path& p) { fs::create_directory(p); }},
  };
  for (const auto& [kind, make] : plant) {
    const fs::path save = dir / ("save_" + std::to_string(kind.size()));
    fs::create_directories(save);
    make(save / "game.ini.lock");
    const fs::path stale = save / ("game.ini.tmp." + std::to_string(gone) + ".0");
    std::ofstream(stale) << "half a save";
    std::vector<std::string> reports;
    {
      rt::FolderStorage storage(save.string());
      storage.report = [&reports](const std::string& m) { reports.push_back(m); };
      for (int i = 1; i <= 3; ++i)
        storage.submit("game.ini", writes({{"data", "vc", double(i), Merge::set}}));
      storage.flush();
      EXPECT_TRUE(storage.problem().empty()) << kind;
      EXPECT_EQ(storage.failed_stores(), 0) << kind;
    }
    ASSERT_EQ(reports.size(), 1u) << kind;
    EXPECT_NE(reports[0].find("cannot lock the saved progress"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find(kind), std::string::npos) << reports[0];
    EXPECT_EQ(read_text(save / "game.ini"), "[data]\nvc=3\n") << kind;
    EXPECT_FALSE(fs::exists(stale)) << kind;
  }
  EXPECT_EQ(read_text(outside), "keep");
  fs::remove_all(dir);
}

// A file far larger than any saved progress is not read, said so, and left as it is.
TEST(SaveFolder, AFileTooLargeToBeSavedProgressIsLeftAlone) {
  const fs::path dir = testing_files::scratch_folder("save_large");
  std::string big = "[data]\nnivel_arcade=31\n";
  while (big.size() <= std::size_t(rt::Storage::largest_file))
    big += "; padding padding padding padding padding padding padding padding padding\n";
  std::ofstream(dir / "game.ini", std::ios::binary) << big;
  rt::FolderStorage storage(dir.string());
  std::vector<std::string> reports;
  storage.report = [&reports](const std::string& m) { reports.push_back(m); };
  rt::IniFile f(storage, "game.ini");
  EXPECT_EQ(f.read("data", "nivel_arcade", 1), 1);
  f.close();
  storage.submit("game.ini", writes({{"data", "vc", 1, Merge::set}}));
  storage.flush();
  EXPECT_EQ(storage.failed_stores(), 1);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_NE(reports[0].find("more than saved progress ever holds"), std::string::npos)
      << reports[0];
  EXPECT_EQ(read_text(dir / "game.ini"), big);
  fs::remove_all(dir);
}

// A file just under the largest size read: the game's own save never makes it one the next start
// refuses. Lines the reader does not use make room, the last ones first, and that is said once;
// a file of nothing but keys is not grown (the save fails, said, and the file stays whole).
TEST(SaveFolder, ASaveNeverGrowsTheFilePastTheLargestRead) {
  const fs::path dir = testing_files::scratch_folder("save_cap");
  const std::size_t cap = std::size_t(rt::Storage::largest_file);
  struct Case {
    const char* name;
    std::string filler;  // a line repeated up to just under the cap
    bool kept;           // the save is stored
  };
  const Case cases[] = {
      {"comments", "; a note left by hand, long enough to fill the file quickly here\n", true},
      {"lines it cannot read", "this is no key, nor a section, nor a comment at all\n", true},
      {"keys", "padding_key_that_the_game_never_reads=1234567890\n", false},
  };
  int folder = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = "[data]\nnivel_arcade=31\n[other]\n";
    while (text.size() + c.filler.size() <= cap - 20)
      text += c.filler;
    const fs::path save = dir / std::to_string(folder++);
    fs::create_directories(save);
    std::ofstream(save / "game.ini", std::ios::binary) << text;
    rt::FolderStorage storage(save.string());
    storage.fit = &rt::fit_ini_text;
    std::vector<std::string> reports;
    storage.report = [&reports](const std::string& m) { reports.push_back(m); };
    for (int n = 1; n <= 3; ++n) {  // a win's keys, three times: only the first grows the file
      storage.submit(
          "game.ini",
          writes({{"data", "best_arcade_" + std::to_string(n), 141000, Merge::keep_higher},
                  {"data", "hscore", 141000, Merge::keep_higher}}));
    }
    storage.flush();
    const std::string after = read_text(save / "game.ini");
    EXPECT_LE(after.size(), cap);
    rt::FolderStorage next_start(save.string());
    rt::IniFile reread(next_start, "game.ini");
    EXPECT_EQ(reread.read("data", "nivel_arcade", 1), 31);  // read again, not refused
    reread.close();
    EXPECT_EQ(reread.read("data", "hscore", 0), c.kept ? 141000 : 0);
    EXPECT_EQ(reread.read("data", "best_arcade_3", 0), c.kept ? 141000 : 0);
    ASSERT_EQ(reports.size(), 1u);
    if (c.kept) {
      EXPECT_EQ(storage.failed_stores(), 0);
      EXPECT_NE(reports[0].find("were left out"), std::string::npos) << reports[0];
      // The last lines made the room: the file's beginning is as it was.
      EXPECT_EQ(after.compare(after.find("[other]"), cap / 2, text, text.find("[other]"), cap / 2),
                0);
    } else {
      EXPECT_GT(storage.failed_stores(), 0);
      EXPECT_NE(reports[0].find("would grow past"), std::string::npos) << reports[0];
      EXPECT_EQ(after, text);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
