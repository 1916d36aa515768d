// The real game saving over and over, killed at random moments, alone and with a second copy
// saving into the same folder: the saved progress is always whole and never loses a key.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "files.hpp"
#include "game_process.hpp"
#include "platform/ini.hpp"

namespace {

namespace fs = std::filesystem;
using testing_files::read_text;
using testing_game::finish;

// The sound toggle pressed every other step, each press a save, for far longer than a trial.
fs::path toggling_script(const fs::path& dir) {
  const fs::path p = dir / "toggle.txt";
  std::ofstream out(p);
  for (int step = 110; step < 60000; step += 2)
    out << step << " press 180 660\n";
  return p;
}

pid_t start_game(const fs::path& save_dir, const fs::path& script, long long steps) {
  return testing_game::spawn_game({"--headless", "--seed", "5", "--mute", "--no-ads", "--save-dir",
                                   save_dir.string(), "--input", script.string(), "--steps",
                                   std::to_string(steps)});
}

void kill_after(pid_t pid, std::chrono::milliseconds wait) {
  std::this_thread::sleep_for(wait);
  ::kill(pid, SIGKILL);
}

// The keys a trial must never lose, and the start count and sound setting it may change.
const char* const kept = "nivel_arcade=23\nnivel_relax=7\nhscore=4567\nhelped1=1\n";

struct Saved {
  bool whole = false;
  double vc = -1, musica = -1;
};

// Whole: the file is exactly [data] with the kept keys and vc, and musica 0 or 1 if present,
// in the order the game writes them.
Saved check(const std::string& text) {
  Saved s;
  const rt::IniFile file(text);
  s.vc = file.read("data", "vc", -1);
  s.musica = file.read("data", "musica", -1);
  std::string expected = "[data]\nvc=" + rt::format_number(s.vc) + "\n" + kept;
  if (s.musica >= 0) expected += "musica=" + rt::format_number(s.musica) + "\n";
  s.whole = text == expected && (s.musica == -1 || s.musica == 0 || s.musica == 1);
  return s;
}

TEST(CrashSave, KilledAtRandomMomentsTheFileHoldsTheOldValuesOrTheNew) {
  const fs::path dir = testing_files::scratch_folder("crash_kill");
  const fs::path script = toggling_script(dir);
  constexpr int folders = 20, trials_each = 10;
  std::vector<std::thread> threads;
  std::vector<std::string> faults(folders);
  std::vector<int> torn(folders, 0), started(folders, 0);
  for (int f = 0; f < folders; ++f) {
    threads.emplace_back([&, f] {
      const fs::path save = dir / ("save" + std::to_string(f));
      fs::create_directories(save);
      std::ofstream(save / "brelvonda.ini") << "[data]\nvc=0\n" << kept;
      std::mt19937 random(1000 + f);
      std::uniform_int_distribution<int> any_moment(50, 2500), while_saving(0, 800);
      std::string before = read_text(save / "brelvonda.ini");
      for (int t = 0; t < trials_each; ++t) {
        const double vc_before = check(before).vc;
        const pid_t pid = start_game(save, script, 1000000);
        if (pid < 0) {
          faults[f] = "cannot start the game";
          return;
        }
        // Every other trial waits for the start-up save, so that the kill lands among the
        // sound toggle's saves; the others may land anywhere, start-up included.
        if (t % 2 == 0) {
          kill_after(pid, std::chrono::milliseconds(any_moment(random)));
        } else {
          const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
          while (check(read_text(save / "brelvonda.ini")).vc != vc_before + 1 &&
                 std::chrono::steady_clock::now() < give_up) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
          }
          kill_after(pid, std::chrono::milliseconds(while_saving(random)));
        }
        finish(pid);
        const std::string after = read_text(save / "brelvonda.ini");
        const Saved s = check(after);
        const bool old_file = after == before;
        const bool new_file = s.whole && s.vc == vc_before + 1;
        if (!old_file && !new_file) {
          ++torn[f];
          faults[f] = "trial " + std::to_string(t) + " left:\n" + after;
        }
        if (t % 2 == 1 && !new_file) faults[f] = "trial " + std::to_string(t) + " never started";
        started[f] += new_file;
        before = after;
      }
    });
  }
  for (auto& t : threads)
    t.join();
  int total_torn = 0, total_started = 0;
  for (int f = 0; f < folders; ++f) {
    EXPECT_TRUE(faults[f].empty()) << faults[f];
    total_torn += torn[f];
    total_started += started[f];
  }
  std::cout << folders * trials_each << " kills, " << total_started << " after the start-up save, "
            << total_torn << " files neither old nor new\n";
  fs::remove_all(dir);
}

// Two copies on one folder, each counting its start and toggling the sound as fast as it can.
// Run to their end, both starts are counted; killed at random, no key is lost either way.
TEST(CrashSave, TwoCopiesOnOneFolderLoseNoProgress) {
  const fs::path dir = testing_files::scratch_folder("crash_two");
  const fs::path script = toggling_script(dir);
  constexpr int lanes = 12, rounds_each = 2;
  std::vector<std::thread> threads;
  std::vector<std::string> faults(lanes);
  for (int lane = 0; lane < lanes; ++lane) {
    threads.emplace_back([&, lane] {
      std::mt19937 random(2000 + lane);
      std::uniform_int_distribution<int> moment(300, 2500);
      for (int r = 0; r < rounds_each; ++r) {
        const fs::path save = dir / ("lane" + std::to_string(lane) + "_" + std::to_string(r));
        fs::create_directories(save);
        std::ofstream(save / "brelvonda.ini") << "[data]\nvc=10\n" << kept;
        const bool killed = r % 2 == 1;
        const long long steps = killed ? 1000000 : 700;  // 700 steps: about 300 saves each
        const pid_t a = start_game(save, script, steps), b = start_game(save, script, steps);
        if (a < 0 || b < 0) {
          faults[lane] = "cannot start the game";
          return;
        }
        if (killed) {
          std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
          ::kill(a, SIGKILL);
          ::kill(b, SIGKILL);
        }
        const int code_a = finish(a), code_b = finish(b);
        const std::string after = read_text(save / "brelvonda.ini");
        const Saved s = check(after);
        std::string fault;
        if (!s.whole) fault = "the file is not whole:\n" + after;
        if (!killed && (code_a != 0 || code_b != 0)) fault = "a copy failed";
        if (!killed && s.vc != 12) fault = "vc is " + rt::format_number(s.vc) + ", not 12";
        if (killed && (s.vc < 10 || s.vc > 12)) fault = "vc is " + rt::format_number(s.vc);
        if (!fault.empty()) faults[lane] += "round " + std::to_string(r) + ": " + fault + "\n";
      }
    });
  }
  for (auto& t : threads)
    t.join();
  for (const auto& f : faults)
    EXPECT_TRUE(f.empty()) << f;
  fs::remove_all(dir);
}

// A bot's win of arcade level 1, killed at random moments of the level-completed panel's first
// 6 s (360 steps, drawn so that they take a while): the level's best and the high score on the
// disk are always the whole total the panel counts, never the total as it stood at the win.
TEST(CrashSave, KilledDuringTheLevelEndTheWonLevelIsKeptWhole) {
  const fs::path dir = testing_files::scratch_folder("crash_win");
  const fs::path script = dir / "win.txt";
  ASSERT_EQ(
      finish(testing_game::spawn_game({"--bot", "good", "--start", "room_nivel_1", "--mode",
                                       "arcade", "--seed", "3", "--record", script.string()})),
      0);
  // The step of the win, from the script's first line ("# win steps=340 ...").
  const std::string recorded = read_text(script);
  const std::size_t at = recorded.find("steps=");
  ASSERT_NE(at, std::string::npos) << recorded;
  const long long won_at = std::stoll(recorded.substr(at + 6));
  const auto run = [&](const fs::path& save, long long steps) {
    return testing_game::spawn_game(
        {"--headless", "--seed", "3", "--start", "room_nivel_1", "--mode", "arcade", "--mute",
         "--no-ads", "--save-dir", save.string(), "--input", script.string(), "--steps",
         std::to_string(steps), "--screenshot", (save / "end.png").string()});
  };
  const auto kept_file = [](const fs::path& save) {
    return rt::IniFile(read_text(save / "brelvonda.ini"));
  };
  // Left to count everything: the whole total.
  const fs::path whole_run = dir / "whole";
  fs::create_directories(whole_run);
  ASSERT_EQ(finish(run(whole_run, won_at + 900)), 0);
  const double whole = kept_file(whole_run).read("data", "best_arcade_1", -1);
  ASSERT_GT(whole, kept_file(whole_run).read("data", "score", -1));  // the bonus counts

  constexpr int lanes = 10, trials_each = 4;
  std::vector<std::thread> threads;
  std::vector<std::string> faults(lanes);
  std::vector<int> during(lanes, 0);
  for (int lane = 0; lane < lanes; ++lane) {
    threads.emplace_back([&, lane] {
      std::mt19937 random(3000 + lane);
      std::uniform_int_distribution<int> moment(0, 600);
      for (int t = 0; t < trials_each; ++t) {
        const fs::path save = dir / ("lane" + std::to_string(lane) + "_" + std::to_string(t));
        fs::create_directories(save);
        const pid_t pid = run(save, won_at + 360);
        if (pid < 0) {
          faults[lane] = "cannot start the game";
          return;
        }
        // The kill comes once the win is on the disk.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (kept_file(save).read("data", "nivel_arcade", 1) != 2 &&
               std::chrono::steady_clock::now() < give_up) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        kill_after(pid, std::chrono::milliseconds(moment(random)));
        during[lane] += finish(pid) == -1;  // killed before the panel's 6 s were over
        const rt::IniFile file = kept_file(save);
        const double best = file.read("data", "best_arcade_1", -1);
        const double high = file.read("data", "hscore", -1);
        if (best != whole || high != whole) {
          faults[lane] += "trial " + std::to_string(t) + ": best " + rt::format_number(best) +
                          ", high score " + rt::format_number(high) + ", not " +
                          rt::format_number(whole) + "\n";
        }
      }
    });
  }
  for (auto& t : threads)
    t.join();
  int killed_during = 0;
  for (int lane = 0; lane < lanes; ++lane) {
    EXPECT_TRUE(faults[lane].empty()) << faults[lane];
    killed_during += during[lane];
  }
  // Most kills land while the panel counts; the others after the run's end check the same.
  EXPECT_GT(killed_during, lanes * trials_each / 4);
  std::cout << lanes * trials_each << " kills after the win, " << killed_during
            << " during the panel's first 6 s, each keeping " << whole << "\n";
  fs::remove_all(dir);
}

// SIGTERM, SIGINT and SIGHUP end the driver as its own end does: every save it asked for is on the
// disk (the file holds the sound setting of the last save its trace says), and the exit code says
// which signal stopped it.
TEST(CrashSave, ASignalToEndStoresEverySaveAskedFor) {
  const fs::path dir = testing_files::scratch_folder("crash_signal");
  const fs::path script = toggling_script(dir);
  struct Case {
    const char* name;
    int signal;
  };
  const Case cases[] = {{"SIGTERM", SIGTERM}, {"SIGINT", SIGINT}, {"SIGHUP", SIGHUP}};
  constexpr int trials_each = 6;
  std::vector<std::thread> threads;
  std::vector<std::string> faults(std::size(cases) * trials_each);
  for (std::size_t c = 0; c < std::size(cases); ++c) {
    for (int t = 0; t < trials_each; ++t) {
      threads.emplace_back([&, c, t] {
        const std::size_t lane = c * trials_each + std::size_t(t);
        const fs::path save = dir / ("lane" + std::to_string(lane));
        fs::create_directories(save);
        const fs::path trace = save / "trace.jsonl";
        const pid_t pid = testing_game::spawn_game(
            {"--headless", "--seed", "5", "--mute", "--no-ads", "--save-dir", save.string(),
             "--input", script.string(), "--steps", "1000000", "--trace", trace.string()});
        if (pid < 0) {
          faults[lane] = "cannot start the game";
          return;
        }
        // Into the toggling (a save every other step, some still waiting for the disk): once the
        // first toggle is stored, a little later each trial.
        const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (read_text(save / "brelvonda.ini").find("musica") == std::string::npos &&
               std::chrono::steady_clock::now() < give_up) {
          std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5 + 15 * t));
        ::kill(pid, cases[c].signal);
        const int code = finish(pid);
        const std::string traced = read_text(trace);
        const std::size_t last = traced.rfind(R"("key":"musica","value":)");
        const rt::IniFile file(read_text(save / "brelvonda.ini"));
        std::string fault;
        if (code != 128 + cases[c].signal) fault += "exit " + std::to_string(code) + "; ";
        if (last == std::string::npos) {
          fault += "no sound toggle traced; ";
        } else {
          const double asked = std::stod(traced.substr(last + 23));
          if (file.read("data", "musica", -1) != asked) fault += "the last save is not stored; ";
        }
        if (!fault.empty()) faults[lane] = std::string(cases[c].name) + ": " + fault;
      });
    }
  }
  for (auto& t : threads)
    t.join();
  for (const auto& f : faults)
    EXPECT_TRUE(f.empty()) << f;
  fs::remove_all(dir);
}

// A trace into a pipe whose reader has gone: the run goes on to its end, stores every save, and
// fails (exit 1, naming the trace) instead of dying of SIGPIPE with its last saves unstored.
TEST(CrashSave, AClosedTracePipeFailsTheRunAndKeepsItsSaves) {
  const fs::path dir = testing_files::scratch_folder("crash_pipe");
  const fs::path script = toggling_script(dir);
  const auto run = [&](const std::string& name, const std::string& trace, const std::string& pipe) {
    const fs::path save = dir / name;
    const std::string cmd = "(" + std::string(BRELVONDA_BINARY) +
                            " --headless --seed 5 --mute --no-ads --steps 3000 --save-dir " +
                            save.string() + " --input " + script.string() + " --trace " + trace +
                            " 2>" + (dir / (name + ".err")).string() + "; echo $? >" +
                            (dir / (name + ".code")).string() + ")" + pipe;
    EXPECT_EQ(std::system(("sh -c '" + cmd + "'").c_str()), 0) << cmd;
    return rt::IniFile(read_text(save / "brelvonda.ini")).read("data", "musica", -1);
  };
  const double whole = run("file", (dir / "trace.jsonl").string(), "");
  ASSERT_EQ(read_text(dir / "file.code"), "0\n");
  const double piped = run("pipe", "/dev/stdout", " | head -c 200 >/dev/null");
  EXPECT_EQ(read_text(dir / "pipe.code"), "1\n");
  EXPECT_NE(read_text(dir / "pipe.err").find("/dev/stdout: cannot write the trace file"),
            std::string::npos)
      << read_text(dir / "pipe.err");
  EXPECT_EQ(piped, whole);
  fs::remove_all(dir);
}

// The desktop window (on SDL's dummy video and sound) ends on each signal to end as when it is
// closed: the exit code says which signal, and its saves are on the disk.
TEST(CrashSave, TheWindowEndsOnASignalAsWhenItIsClosed) {
  const fs::path dir = testing_files::scratch_folder("crash_window");
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const fs::path save = dir / std::to_string(signal);
    fs::create_directories(save);
    std::ofstream(save / "brelvonda.ini") << "[data]\nvc=6\n";
    const pid_t pid = testing_game::spawn_game({"--save-dir", save.string()});
    ASSERT_GT(pid, 0);
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (read_text(save / "brelvonda.ini").find("vc=7") == std::string::npos &&
           std::chrono::steady_clock::now() < give_up) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) GTEST_SKIP() << "this build has no window";
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(pid, signal);
    EXPECT_EQ(finish(pid), 128 + signal) << signal;
    EXPECT_EQ(read_text(save / "brelvonda.ini"), "[data]\nvc=7\n");
  }
  ::unsetenv("SDL_VIDEODRIVER");
  ::unsetenv("SDL_AUDIODRIVER");
  fs::remove_all(dir);
}

// Another copy holding the lock for long (a save to a slow disk, a copy stopped in a debugger):
// start-up waits a second, says once that it waits, and starts on what the file holds; its own
// save waits its turn and is stored once the lock is let go.
TEST(CrashSave, ALockHeldLongIsSaidOnceAndTheGameStartsOnWhatItRead) {
  const fs::path dir = testing_files::scratch_folder("crash_held");
  const fs::path save = dir / "save";
  fs::create_directories(save);
  std::ofstream(save / "brelvonda.ini") << "[data]\nvc=4\nnivel_arcade=9\n";
  std::ofstream(dir / "dump.txt") << "1 dump " << (dir / "first.json").string() << "\n";
  const int held =
      ::open((save / "brelvonda.ini.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  int code = -1;
  std::thread game([&] {
    const std::string cmd = std::string(BRELVONDA_BINARY) +
                            " --headless --seed 1 --mute --no-ads --steps 1 --save-dir " +
                            save.string() + " --input " + (dir / "dump.txt").string() + " 2>" +
                            (dir / "err.txt").string();
    const int status = std::system(cmd.c_str());
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  });
  const auto start = std::chrono::steady_clock::now();
  while (!fs::exists(dir / "first.json") &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(8)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  const bool started = fs::exists(dir / "first.json");
  ::close(held);  // the other copy's save is done
  game.join();
  ASSERT_TRUE(started) << "start-up waited for the lock";
  EXPECT_NE(read_text(dir / "first.json").find(R"("nivel_arcade": 9.0)"), std::string::npos);
  EXPECT_EQ(code, 0);
  const std::string err = read_text(dir / "err.txt");
  EXPECT_EQ(err, "brelvonda: waiting for another copy of the game to finish saving\n");
  EXPECT_EQ(rt::IniFile(read_text(save / "brelvonda.ini")).read("data", "vc", 0), 5);
  fs::remove_all(dir);
}

}  // namespace
