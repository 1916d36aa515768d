// The game never waits for the disk: with a disk that does not answer at all, every step still
// runs, and the saves asked for meanwhile are all stored, in order, once it answers again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <future>
#include <mutex>
#include <sstream>
#include <thread>

#include "files.hpp"
#include "harness.hpp"

namespace {

namespace fs = std::filesystem;

// A save folder whose disk hangs on every write until it is let go.
class HangingFolder : public rt::FolderStorage {
 public:
  using FolderStorage::FolderStorage;
  void let_go() {
    std::lock_guard<std::mutex> hold(m_);
    open_ = true;
    changed_.notify_all();
  }
  int writes_begun() {
    std::lock_guard<std::mutex> hold(m_);
    return begun_;
  }

 protected:
  bool save(const std::string& name, const std::string& text, std::string& why) override {
    {
      std::unique_lock<std::mutex> hold(m_);
      ++begun_;
      changed_.wait(hold, [this] { return open_; });
    }
    return FolderStorage::save(name, text, why);
  }

 private:
  std::mutex m_;
  std::condition_variable changed_;
  bool open_ = false;
  int begun_ = 0;
};

using testing_files::read_text;

TEST(SavesOffTheFrame, NoStepWaitsForTheDisk) {
  const fs::path dir =
      fs::temp_directory_path() / ("brelvonda_hanging_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // A large file (but one the game still reads): each save rewrites all of it.
  std::string text = "[data]\nvc=3\nnivel_arcade=12\n";
  while (text.size() < 900000)
    text += "; a note of the player's, kept through every save of the game\n";
  std::ofstream(dir / "brelvonda.ini", std::ios::binary) << text;
  {
    HangingFolder disk(dir.string());
    rt::Trace trace;
    rt::WorldConfig c = art::world_config();
    c.seed = 7;
    c.storage = &disk;
    c.trace = &trace;
    rt::World world(c);
    const std::string first = brelvonda::install(world, brelvonda::Options{});
    // Start-up, then the sound toggle pressed every other step: each press is a save.
    auto played = std::async(std::launch::async, [&] {
      world.start(first);
      for (int step = 1; step <= 400; ++step) {
        rt::InputFrame f;
        if (step > 110 && step % 2 == 0) {
          f.pressed.push_back({180, 660});
          f.held.push_back({180, 660});
        }
        world.step(f);
      }
    });
    const bool all_steps = played.wait_for(std::chrono::seconds(120)) == std::future_status::ready;
    EXPECT_TRUE(all_steps) << "a step waited for the disk";
    // The saving thread is stuck in its first write (reading and merging the large file first).
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (disk.writes_begun() == 0 && std::chrono::steady_clock::now() < give_up)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(disk.writes_begun(), 1);
    EXPECT_EQ(brelvonda::globals(world).musica, 0);  // 145 presses, from on
    disk.let_go();
    played.wait();
    disk.flush();  // before the hanging disk itself goes
  }
  const std::string after = read_text(dir / "brelvonda.ini");
  const rt::IniFile file(after);
  EXPECT_EQ(file.read("data", "vc", 0), 4);
  EXPECT_EQ(file.read("data", "musica", -1), 0);
  EXPECT_EQ(file.read("data", "nivel_arcade", 0), 12);
  EXPECT_EQ(after.size(), text.size() + std::string("musica=0\n").size());
  fs::remove_all(dir);
}

}  // namespace
