// The headless driver as tools and tests run it: options, scripts, dumps, exit codes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/options.hpp"
#include "app/script.hpp"
#include "app/script_player.hpp"
#include "app/session.hpp"

namespace {

namespace fs = std::filesystem;

struct RunResult {
  int code = -1;
  std::string err;
};

fs::path scratch() {
  const fs::path p = fs::temp_directory_path() / ("brelvonda_driver_" + std::to_string(::getpid()));
  fs::create_directories(p);
  return p;
}

// The game with args, run through prefix (a command that runs another) when given.
RunResult brelvonda_with(const std::string& prefix, const std::string& args) {
  const fs::path err = scratch() / "stderr.txt";
  const std::string cmd = (prefix.empty() ? "" : prefix + " ") + std::string(BRELVONDA_BINARY) +
                          " " + args + " 2>" + err.string();
  const int status = std::system(cmd.c_str());
  RunResult r;
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream in(err);
  std::ostringstream s;
  s << in.rdbuf();
  r.err = s.str();
  return r;
}

RunResult brelvonda(const std::string& args) {
  return brelvonda_with("", args);
}

// The game run as the user "nobody" (from root), for a file only root may read.
RunResult run_as_nobody(const std::string& args) {
  return brelvonda_with("setpriv --reuid=65534 --regid=65534 --clear-groups", args);
}

void write(const fs::path& p, const std::string& text) {
  std::ofstream(p) << text;
}

TEST(Driver, HeadlessRunWritesADump) {
  const fs::path dir = scratch();
  const fs::path dump = dir / "out.json";
  fs::remove(dump);
  const RunResult r = brelvonda("--headless --seed 3 --save-dir " + (dir / "save").string() +
                                " --steps 5 --dump " + dump.string());
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(dump);
  const auto j = nlohmann::json::parse(in);
  EXPECT_EQ(j["step"], 5);
  EXPECT_TRUE(j["room"].is_string());
  EXPECT_TRUE(j["globals"].is_object());
  EXPECT_TRUE(j["instances"].is_array());
}

// A press where a pause button once stood on the field, near the launcher at column 9, is the
// column's: the launcher moves under it and no screen opens.
TEST(Driver, APressNearTheLauncherIsItsColumns) {
  const fs::path dir = scratch();
  const fs::path script = dir / "near_launcher.txt", dump = dir / "near_launcher.json";
  write(script, "10 press 456 700\n");
  const RunResult r =
      brelvonda("--headless --start room_nivel_1 --save-dir " + (dir / "save_near").string() +
                " --input " + script.string() + " --steps 40 --dump " + dump.string());
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(dump);
  const auto j = nlohmann::json::parse(in);
  EXPECT_FALSE(j.contains("overlay") && j["overlay"].contains("screen")) << j["overlay"];
  EXPECT_EQ(j["globals"]["destx"], 456);
  for (const auto& i : j["instances"]) {
    if (i["kind"] == "player") {
      EXPECT_EQ(i["x"], 456);
    }
  }
}

TEST(Driver, BadInputExitsTwoWithFileAndLine) {
  const fs::path dir = scratch();
  struct Case {
    const char* script;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"# a comment\n10 press 1 2\n12 jump 3 4\n", "script.txt:3: unknown command \"jump\""},
      {"0 press 1 2\n", "script.txt:1: a command starts with its step"},
      {"5 press 1\n", "script.txt:1: press takes X Y"},
      {"5 hold 1 2 0\n", "script.txt:1: hold: N is a whole number"},
      {"5 dump\n", "script.txt:1: dump takes one FILE"},
      {"5 key jump\n", "script.txt:1: key: unknown key \"jump\""},
      {"5 key\n", "script.txt:1: key takes one NAME"},
      {"5 text AB CD\n", "script.txt:1: text takes one WORD"},
  };
  for (const auto& c : cases) {
    write(dir / "script.txt", c.script);
    const fs::path dump = dir / "never.json";
    fs::remove(dump);
    const RunResult r = brelvonda("--headless --input " + (dir / "script.txt").string() +
                                  " --dump " + dump.string());
    EXPECT_EQ(r.code, 2) << c.script;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dump)) << "a bad input leaves no file behind";
  }
}

TEST(Driver, BadCommandLineExitsTwo) {
  for (const char* args :
       {"--steps", "--steps -3", "--mode fast", "--frobnicate", "--headless --start room_nowhere",
        "--headless --layout x.txt", "--headless --game-speed 3", "--headless --game-speed"}) {
    const RunResult r = brelvonda(args);
    EXPECT_EQ(r.code, 2) << args;
    EXPECT_FALSE(r.err.empty()) << args;
  }
}

// A refused run exits 2 with the message, writes nothing and never runs start-up.
void expect_refused(const std::string& args, const std::string& message) {
  const fs::path dir = scratch();
  const fs::path save = dir / "save_refused";
  fs::remove_all(save);
  const fs::path dump = dir / "never.json";
  fs::remove(dump);
  const RunResult r = brelvonda("--headless --steps 10 --save-dir " + save.string() + " " + args +
                                " --dump " + dump.string());
  EXPECT_EQ(r.code, 2) << args;
  EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dump)) << args;
  EXPECT_FALSE(fs::exists(save / "brelvonda.ini")) << "start-up never ran: " << args;
}

// Opened as the start room, the start-up room would run start-up again every step.
TEST(Driver, TheStartUpRoomIsNoStartRoom) {
  expect_refused("--start room_inicio", "room_inicio is the start-up room");
  expect_refused("--start room_inicio --mode relax", "room_inicio is the start-up room");
}

// Only a room with a field takes a layout; any other would be left dead, deaf to the back key.
TEST(Driver, OnlyARoomWithAFieldTakesALayout) {
  const fs::path dir = scratch();
  write(dir / "layout.txt", "o . . . . . . . . .\n");
  const std::string layout = " --layout " + (dir / "layout.txt").string();
  for (const char* room : {"room_menu", "room_select_level"}) {
    expect_refused(std::string("--start ") + room + layout, std::string(room) + " holds no field");
  }
  for (const char* room : {"room_help1", "room_nivel_7"}) {
    const RunResult r = brelvonda("--headless --steps 3 --save-dir " + (dir / "save_ok").string() +
                                  " --start " + room + layout);
    EXPECT_EQ(r.code, 0) << room << r.err;
  }
}

TEST(Driver, ScriptPressesAndHoldsAreStampedWithTheirSteps) {
  std::vector<app::ScriptCommand> script;
  std::string error;
  ASSERT_TRUE(app::parse_script("3 press 10 20\n4 hold 1 2 5 # held five steps\n9 back\n", "s",
                                script, error))
      << error;
  ASSERT_EQ(script.size(), 3u);
  EXPECT_EQ(script[1].length, 5);
  EXPECT_EQ(script[2].type, app::ScriptCommand::Type::back);
}

// --reduced-flashes reaches the world's setting, and a scripted game with it writes the same
// dump and trace as without it.
TEST(Driver, ReducedFlashesChangeNoDumpAndNoTrace) {
  app::DriverOptions o;
  std::string error;
  ASSERT_TRUE(app::parse_options({"--headless", "--reduced-flashes"}, o, error)) << error;
  app::Session session;
  ASSERT_TRUE(app::open_session(o, session, error, std::make_unique<rt::MemoryStorage>())) << error;
  EXPECT_TRUE(session.world->reduced_flashes());

  const fs::path dir = scratch();
  write(dir / "shots.txt", "3 press 24 300\n60 press 216 300\n120 press 408 300\n");
  std::string outputs[2];
  for (const bool reduced : {false, true}) {
    const std::string name = reduced ? "reduced" : "plain";
    fs::remove_all(dir / name);
    fs::create_directories(dir / name);
    const RunResult r =
        brelvonda("--headless --seed 5 --start room_nivel_3 --mode arcade --steps 300 --save-dir " +
                  (dir / name).string() + " --input " + (dir / "shots.txt").string() + " --dump " +
                  (dir / name / "end.json").string() + " --trace " +
                  (dir / name / "trace.jsonl").string() + (reduced ? " --reduced-flashes" : ""));
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* file : {"end.json", "trace.jsonl"}) {
      std::ifstream in(dir / name / file);
      std::ostringstream s;
      s << in.rdbuf();
      outputs[reduced] += s.str();
    }
  }
  EXPECT_FALSE(outputs[0].empty());
  EXPECT_EQ(outputs[0], outputs[1]);
}

// Touches in the order the script lists them, whatever order their steps come in; a press is
// held one step, a hold N; files come in script order.
TEST(Driver, TheScriptPlaysStepByStepInScriptOrder) {
  std::vector<app::ScriptCommand> script;
  std::string error;
  ASSERT_TRUE(
      app::parse_script("6 hold 1 1 3\n4 hold 2 2 4\n5 press 3 3\n5 screenshot a.png\n"
                        "5 dump b.json\n7 back\n2 press 4 4\n",
                        "s", script, error))
      << error;
  struct Expect {
    long long step;
    std::vector<double> pressed, held;  // the x of each touch
    bool back;
    std::vector<std::string> files;
  };
  const std::vector<Expect> steps = {
      {1, {}, {}, false, {}},
      {2, {4}, {4}, false, {}},
      {3, {}, {}, false, {}},
      {4, {2}, {2}, false, {}},
      {5, {3}, {2, 3}, false, {"a.png", "b.json"}},
      {6, {1}, {1, 2}, false, {}},
      {7, {}, {1, 2}, true, {}},
      {8, {}, {1}, false, {}},
      {9, {}, {}, false, {}},
  };
  app::ScriptPlayer player(script);
  for (const auto& e : steps) {
    const rt::InputFrame f = player.advance(e.step);
    std::vector<double> pressed, held;
    for (const auto& t : f.pressed)
      pressed.push_back(t.x);
    for (const auto& t : f.held)
      held.push_back(t.x);
    std::vector<std::string> files;
    for (const auto* c : player.files())
      files.push_back(c->file);
    EXPECT_EQ(pressed, e.pressed) << e.step;
    EXPECT_EQ(held, e.held) << e.step;
    EXPECT_EQ(f.back, e.back) << e.step;
    EXPECT_EQ(files, e.files) << e.step;
    EXPECT_EQ(player.wants_screenshot(), e.step == 5) << e.step;
  }
}

// A script of one press a step is walked once: 400,000 of them take well under a second here,
// where looking through the whole script every step would take hours. Timed in processor time,
// which a machine busy with other work does not stretch.
TEST(Driver, ALongScriptCostsTheSamePerStep) {
  std::string text;
  const int presses = 400000;
  for (int i = 1; i <= presses; ++i)
    text += std::to_string(i) + " press 10 20\n";
  std::vector<app::ScriptCommand> script;
  std::string error;
  ASSERT_TRUE(app::parse_script(text, "long", script, error)) << error;
  const std::clock_t start = std::clock();
  app::ScriptPlayer player(script);
  std::size_t touches = 0;
  for (long long step = 1; step <= presses + 1; ++step)
    touches += player.advance(step).held.size();
  EXPECT_EQ(touches, std::size_t(presses));
  EXPECT_LT(double(std::clock() - start) / CLOCKS_PER_SEC, 10.0);
}

// A dump or screenshot over a regular file replaces it whole; into a link it goes where the link
// leads, and into a device it is written straight, leaving the device a device.
TEST(Driver, OutputFilesAreReplacedOnlyWhenTheyAreRegularFiles) {
  const fs::path dir = scratch() / "outputs";
  fs::remove_all(dir);
  fs::create_directories(dir);
  write(dir / "real.json", "old");
  write(dir / "far.json", "old");
  fs::create_symlink(dir / "far.json", dir / "link.json");
  const bool root = ::geteuid() == 0;
  if (root) {
    ASSERT_EQ(::mknod((dir / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  }
  const auto run = [&](const std::string& target) {
    return brelvonda("--headless --seed 3 --save-dir " + (dir / "save").string() +
                     " --steps 2 --dump " + (dir / target).string());
  };
  for (const char* out : {"real.json", "link.json", "new.json"})
    ASSERT_EQ(run(out).code, 0) << out;
  EXPECT_TRUE(fs::is_symlink(dir / "link.json"));
  for (const char* out : {"real.json", "far.json", "new.json"}) {
    std::ifstream in(dir / out);
    EXPECT_EQ(nlohmann::json::parse(in)["step"], 2) << out;
  }
  if (root) {
    ASSERT_EQ(run("null").code, 0);
    EXPECT_TRUE(fs::is_character_file(dir / "null"));
  }
  for (const auto& e : fs::directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  fs::remove_all(dir);
}

// Every file a run makes, and the answer it prints, fails the run when it cannot be written (a
// full disk, here /dev/full): exit 1 and a message naming it, never a run reported as done.
TEST(Driver, AnOutputThatCannotBeWrittenFailsTheRun) {
  const fs::path dir = scratch() / "full";
  fs::remove_all(dir);
  fs::create_directories(dir);
  write(dir / "dump.txt", "2 dump /dev/full\n");
  const std::string play = "--headless --seed 3 --start room_nivel_1 --steps 3 --save-dir " +
                           (dir / "save").string() + " ";
  const std::string bot = "--bot good --seed 3 --start room_nivel_1 --steps 200 ";
  struct Case {
    std::string args;
    const char* said;
  };
  const Case cases[] = {
      {play + "--trace /dev/full", "/dev/full: cannot write the trace file"},
      {play + "--dump /dev/full", "/dev/full: cannot write the file"},
      {play + "--audio /dev/full", "/dev/full: cannot write the file"},
      {play + "--screenshot /dev/full", "/dev/full: cannot write the file"},
      {play + "--input " + (dir / "dump.txt").string(), "/dev/full: cannot write the file"},
      {bot + "--record /dev/full >/dev/null", "/dev/full: cannot write the file"},
      {bot + "--trace /dev/full >/dev/null", "/dev/full: cannot write the trace file"},
      {bot + ">/dev/full", "the standard output: cannot write the result line"},
      {"--progress-code --save-dir " + (dir / "save").string() + " >/dev/full",
       "the standard output: cannot write the answer"},
  };
  for (const Case& c : cases) {
    const RunResult r = brelvonda(c.args);
    EXPECT_EQ(r.code, 1) << c.args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << c.args << "\n" << r.err;
  }
  fs::remove_all(dir);
}

// --progress-code only looks: a missing file is a fresh start and no folder is made for it; a file
// that cannot be read (a folder or a link at its name, a file the player may not read) gives no
// code, exit 2 and the reason, and nothing is made or changed.
TEST(Driver, TheProgressCodeOfAFileThatCannotBeReadIsRefused) {
  const bool root = ::geteuid() == 0;
  const bool can_drop = !root || std::system("command -v setpriv >/dev/null") == 0;
  const fs::path dir = scratch() / "code_look";
  fs::remove_all(dir);
  fs::create_directories(dir);
  fs::permissions(dir, fs::perms::all);  // "nobody" looks in it
  struct Case {
    const char* name;
    int code;
    const char* said;  // on the console; "" for nothing
  };
  const Case cases[] = {
      {"missing", 0, ""},
      {"folder", 2, "not a regular file"},
      {"link", 2, "a link, not a regular file"},
      {"no_permission", 2, "Permission denied"},
  };
  for (const Case& c : cases) {
    const fs::path save = dir / c.name;
    const fs::path file = save / "brelvonda.ini";
    if (std::string(c.name) == "folder") fs::create_directories(file);
    if (std::string(c.name) == "link") {
      fs::create_directories(save);
      write(dir / "far.ini", "[data]\nnivel_arcade=9\n");
      fs::create_symlink(dir / "far.ini", file);
    }
    const bool drop = std::string(c.name) == "no_permission";
    if (drop) {
      if (!can_drop) continue;
      fs::create_directories(save);
      write(file, "[data]\nnivel_arcade=9\n");
      fs::permissions(save, fs::perms::all);
      fs::permissions(file, root ? fs::perms::owner_read : fs::perms::none);
    }
    const std::string args = "--progress-code --save-dir " + save.string();
    const RunResult r =
        drop && root ? run_as_nobody(args + " >/dev/null") : brelvonda(args + " >/dev/null");
    EXPECT_EQ(r.code, c.code) << c.name << "\n" << r.err;
    if (*c.said) {
      EXPECT_NE(r.err.find(c.said), std::string::npos) << c.name << "\n" << r.err;
      EXPECT_NE(r.err.find("no code is made"), std::string::npos) << r.err;
    } else {
      EXPECT_EQ(r.err, "") << c.name;
    }
    // Nothing made: no folder for a missing file, no lock or temporary file beside one.
    if (!fs::exists(save)) continue;
    for (const auto& e : fs::directory_iterator(save))
      EXPECT_EQ(e.path().filename(), "brelvonda.ini") << c.name;
    if (drop) fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
  }
  EXPECT_FALSE(fs::exists(dir / "missing"));
  fs::remove_all(dir);
}

// A save file that cannot be read, a folder at its name or a file the player may not read (as
// root, the game is run as "nobody" for that): the game plays, says why once, keeps the file and
// exits 1 with its trace saying the save failed.
TEST(Driver, AnUnreadableSaveIsSaidAndKept) {
  const bool root = ::geteuid() == 0;
  const bool can_drop = !root || std::system("command -v setpriv >/dev/null") == 0;
  struct Case {
    const char* name;
    bool folder;  // a folder at the file's name; otherwise a file of progress nobody may read
  };
  for (const Case c : {Case{"folder", true}, Case{"no_permission", false}}) {
    if (!c.folder && !can_drop) continue;
    const fs::path dir = scratch() / c.name;
    fs::remove_all(dir);
    const fs::path file = dir / "save" / "brelvonda.ini";
    const std::string progress = "[data]\nvc=4\nnivel_arcade=30\n";
    if (c.folder) {
      fs::create_directories(file);
    } else {
      fs::create_directories(file.parent_path());
      write(file, progress);
      fs::permissions(file,
                      root ? fs::perms::owner_read | fs::perms::owner_write : fs::perms::none);
      // "nobody" writes the lock file and the trace.
      fs::permissions(dir, fs::perms::all);
      fs::permissions(file.parent_path(), fs::perms::all);
    }
    const std::string args = "--headless --seed 3 --save-dir " + file.parent_path().string() +
                             " --steps 3 --trace " + (dir / "t.jsonl").string();
    const RunResult r = !c.folder && root ? run_as_nobody(args) : brelvonda(args);
    EXPECT_EQ(r.code, 1) << c.name;
    EXPECT_NE(r.err.find("cannot read the saved progress"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "said once: " << r.err;
    if (c.folder) {
      EXPECT_TRUE(fs::is_directory(file));
    } else {
      fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
      std::ifstream in(file);
      EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), progress);
    }
    std::ifstream in(dir / "t.jsonl");
    std::string line;
    int failed = 0;
    while (std::getline(in, line))
      failed += line.find(R"("event":"save")") != std::string::npos &&
                line.find(R"("failed":true)") != std::string::npos;
    EXPECT_EQ(failed, 1) << c.name;
    fs::remove_all(dir);
  }
}

}  // namespace

namespace {

// What the driver is given to read and where it writes: anything but a regular file or a pipe is
// refused by name, an endless pipe is cut at the driver's limit, a long file name is written, and
// a save folder whose name the system cannot take is said to be that.
TEST(Driver, InputsAreFilesOrPipesAndEachProblemIsSaidAsWhatItIs) {
  const fs::path dir = scratch();
  const std::string save = " --save-dir " + (dir / "save_inputs").string();
  const std::string long_dir = (dir / std::string(300, 'x')).string();
  std::string deep_dir = dir.string();
  while (deep_dir.size() < 4200)
    deep_dir += "/deep";
  struct Case {
    std::string args;
    int code;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"--input " + dir.string() + save, 2, dir.string() + ": not a regular file or a pipe"},
      {"--input /dev/zero" + save, 2, "/dev/zero: not a regular file or a pipe"},
      {"--start room_nivel_1 --layout " + dir.string() + save, 2,
       "--layout: " + dir.string() + ": not a regular file or a pipe"},
      {"--input " + (dir / "nowhere.txt").string() + save, 2, "nowhere.txt: No such file"},
      {"--save-dir " + long_dir, 2, "--save-dir: a folder in it has a name longer than"},
      {"--save-dir " + deep_dir, 2, "--save-dir: the folder's name is too long"},
  };
  for (const auto& c : cases) {
    const RunResult r = brelvonda("--headless --steps 3 " + c.args);
    EXPECT_EQ(r.code, c.code) << c.args.substr(0, 200);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
  // An endless pipe: refused at the limit, not read until memory runs out.
  const RunResult endless =
      brelvonda_with("yes '5 press 1 2' |", "--headless --steps 3 --input /dev/stdin" + save);
  EXPECT_EQ(endless.code, 2);
  EXPECT_NE(endless.err.find("/dev/stdin: more than 16 MiB"), std::string::npos) << endless.err;
  // A script that comes through a pipe is read as one from a file.
  const RunResult piped = brelvonda_with("printf '2 press 240 530\\n' |",
                                         "--headless --steps 3 --input /dev/stdin" + save);
  EXPECT_EQ(piped.code, 0) << piped.err;
  // A dump whose name is as long as a folder takes: written whole, no temporary file left.
  const fs::path dump = dir / (std::string(250, 'd') + ".json");
  const RunResult r = brelvonda("--headless --steps 3 --dump " + dump.string() + save);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_TRUE(fs::exists(dump));
  int temps = 0;
  for (const auto& e : fs::directory_iterator(dir))
    temps += e.path().filename().string().find(".tmp.") != std::string::npos;
  EXPECT_EQ(temps, 0);
  fs::remove(dump);
}

std::string file_text(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The settings' progress code read off one save folder and typed into another through the
// screens, as a script plays them: the levels and the high score arrive, and a code with one
// symbol wrong is refused with the folder left as it was.
TEST(Driver, TheProgressCodeShownOnOneDeviceIsTypedIntoAnother) {
  const fs::path dir = scratch() / "code_screens";
  fs::remove_all(dir);
  fs::create_directories(dir / "phone");
  write(dir / "phone" / "brelvonda.ini", "[data]\nnivel_arcade=14\nnivel_relax=6\nhscore=123456\n");
  // Settings from the menu, then the code.
  write(dir / "show.txt",
        "150 press 60 660\n152 press 240 600\n154 dump " + (dir / "shown.json").string() + "\n");
  RunResult r = brelvonda("--headless --seed 3 --steps 154 --save-dir " + (dir / "phone").string() +
                          " --input " + (dir / "show.txt").string());
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream shown_in(dir / "shown.json");
  const auto shown = nlohmann::json::parse(shown_in);
  ASSERT_EQ(shown["overlay"]["screen"], "progress_code");
  const std::string code = shown["overlay"]["code"];

  const auto enter = [&](const std::string& folder, const std::string& typed) {
    write(dir / "enter.txt", "150 press 60 660\n152 press 240 680\n153 text " + typed +
                                 "\n154 key confirm\n156 dump " + (dir / "entered.json").string() +
                                 "\n");
    const RunResult run =
        brelvonda("--headless --seed 3 --steps 156 --save-dir " + (dir / folder).string() +
                  " --input " + (dir / "enter.txt").string());
    EXPECT_EQ(run.code, 0) << run.err;
    std::ifstream in(dir / "entered.json");
    return std::string(nlohmann::json::parse(in)["overlay"]["answer"]);
  };
  EXPECT_EQ(enter("desktop", code), "Code taken");
  r = brelvonda("--progress-code --save-dir " + (dir / "desktop").string() + " >" +
                (dir / "code.txt").string());
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(file_text(dir / "code.txt"), code + "\n");

  std::string wrong = code;
  wrong[0] = wrong[0] == 'A' ? 'C' : 'A';
  fs::create_directories(dir / "tablet");
  const std::string tablet = "[data]\nnivel_arcade=2\nhscore=10\n";
  write(dir / "tablet" / "brelvonda.ini", tablet);
  // Refused with the command line's reason: the first symbol changed breaks the check.
  EXPECT_EQ(enter("tablet", wrong),
            "Not a valid code: a symbol is wrong (the check does not match): look at the code "
            "again");
  // The start-up's own count of starts is all that moves.
  const std::string after = file_text(dir / "tablet" / "brelvonda.ini");
  EXPECT_NE(after.find("nivel_arcade=2\n"), std::string::npos) << after;
  EXPECT_NE(after.find("hscore=10\n"), std::string::npos) << after;
  EXPECT_EQ(after.find("nivel_relax=6"), std::string::npos) << after;
}

}  // namespace
