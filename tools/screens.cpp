// Writes the screenshots of docs/: the menu, the level-select panel, levels, every panel, the
// special pieces at work, and a test room with every look drawn once.
//
//   screens OUT_FOLDER
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "art/assets.hpp"
#include "core/state.hpp"
#include "field/bola_cayendo.hpp"
#include "field/disparo.hpp"
#include "field/estela.hpp"
#include "levels/barra.hpp"
#include "levels/cartel_hurry_up.hpp"
#include "levels/reloj_score.hpp"
#include "levels/room_layout.hpp"
#include "platform/frontend/pause_overlay.hpp"
#include "platform/raster/png.hpp"
#include "platform/world.hpp"
#include "root/game.hpp"
#include "root/rooms.hpp"

namespace {

// The path is printed whether or not the write worked. The result is the stream's state, so a
// folder that can't be written to gives false and no exception.
bool write_png(const std::string& path, const rt::Image& image) {
  std::ofstream out(path, std::ios::binary);
  out << rt::encode_png(image);
  std::printf("%s\n", path.c_str());
  return bool(out);
}

// One world with its own storage and picture. The world's config keeps a pointer to storage, which
// is declared first and so is destroyed after the world.
struct Scene {
  rt::MemoryStorage storage;
  std::unique_ptr<rt::World> world;
  rt::Image frame{480, 854};

  // With a layout, start must name the room whose layout is replaced. Install comes before the
  // replacement, and the world starts only after it. mode counts only when start is not empty.
  Scene(const std::string& start, const std::string& layout = "", std::uint64_t seed = 7,
        double mode = 1) {
    rt::WorldConfig c = art::world_config();
    c.seed = seed;
    c.storage = &storage;
    storage.files["brelvonda.ini"] = "[data]\nhelped1=1\n";
    world = std::make_unique<rt::World>(c);
    brelvonda::Options o;
    o.start_room = start;
    if (!start.empty()) o.mode = brelvonda::mode_with_value(mode);
    const std::string first = brelvonda::install(*world, o);
    if (!layout.empty()) {
      brelvonda::RoomLayout parsed;
      std::string error;
      if (!brelvonda::read_room_layout(*world, layout, "scene", parsed, error) ||
          !brelvonda::replace_room_layout(*world, start, parsed, error)) {
        std::fprintf(stderr, "screens: %s\n", error.c_str());
      }
    }
    world->start(first);
  }
  brelvonda::Globals& g() { return brelvonda::globals(*world); }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i)
      world->step({});
  }
  // Costs one step. The steps after it pass empty input, so the pointer is down for this step
  // alone.
  void press(double x, double y) {
    rt::InputFrame f;
    f.pressed.push_back({x, y});
    f.held.push_back({x, y});
    world->step(f);
  }
  // Columns are 48 pixels wide with their centres from 24, so column 0 is x 24 and column 9 is x
  // 456. One call takes 1 + 45 + 1 + 30 = 77 steps.
  void shoot(int from, int to) {
    press(24 + 48.0 * from, 300);
    step(45);
    press(24 + 48.0 * to, 300);
    step(30);
  }
  // Drawing happens in a step, so the picture is one step later than the caller's last one. The
  // target is cleared afterwards, so later steps leave frame alone.
  bool save(const std::string& path) {
    world->set_frame_target(&frame);
    world->step({});
    world->set_frame_target(nullptr);
    return write_png(path, frame);
  }
};

// Every look of the game, once each, in a room of its own.
class looks_board : public rt::Instance {
 public:
  void draw() override {
    rt::Canvas& c = world().canvas();
    if (!c.active()) return;
    const rt::SpriteBank& bank = world().sprites();
    double px = 4, py = 4, row_h = 0;
    for (rt::SpriteId s = 0; s < bank.size(); ++s) {
      const rt::Sprite& sp = bank.get(s);
      if (sp.frames.empty()) continue;
      // Shrinks to fit 96 by 96 and never enlarges: a 192 by 96 sprite gets 0.5 and is drawn 96 by
      // 48.
      const double scale = std::min(1.0, std::min(96.0 / sp.width, 96.0 / sp.height));
      const double w = sp.width * scale, h = sp.height * scale;
      // Wraps before the right margin of the 480-pixel frame. Sprites 96 wide start at 4, 104, 204
      // and 304; a fifth would end at 500, so it opens a new row below the tallest one.
      if (px + w > 476) {
        px = 4;
        py += row_h + 4;
        row_h = 0;
      }
      // Adding the scaled origin puts the sprite's top left corner at px, py, wherever its origin
      // lies.
      c.sprite(s, 0, px + sp.xorigin * scale, py + sp.yorigin * scale, scale, scale);
      px += w + 4;
      row_h = std::max(row_h, h);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screens OUT_FOLDER\n");
    return 2;
  }
  const std::string out = argv[1];
  bool ok = true;
  {
    Scene s("");
    s.step(200);
    // save stands before && so that it still runs after an earlier failure; one failed write makes
    // the exit code 1.
    ok = s.save(out + "/menu.png") && ok;
    s.press(240, 530);
    s.step(40);
    ok = s.save(out + "/select-level.png") && ok;
  }
  for (const int level : {4, 44}) {
    Scene s("room_menu");
    // Both globals are set while still in room_menu, so the level-select room finds them when it
    // is entered.
    s.g().mode = brelvonda::Mode::arcade;
    s.g().nivel_arcade = level;
    s.world->goto_room("room_select_level");
    s.step(level == 44 ? 108 : 80);
    ok = s.save(out + "/select-level-" + std::to_string(level) + ".png") && ok;
  }
  {
    Scene s("room_nivel_1", "", 7);
    s.step(2);
    s.shoot(0, 2);
    s.shoot(9, 7);
    s.shoot(4, 4);
    ok = s.save(out + "/level-1.png") && ok;
  }
  {
    std::string tall = "colours dealt\n";
    for (int r = 0; r < 13; ++r)
      tall += "o o o o o o o o o o\n";
    Scene s("room_nivel_12", tall, 3);
    s.world->first<brelvonda::barra>()->set_alarm(0, 1);
    s.step(50);
    ok = s.save(out + "/panel-level-failed.png") && ok;
  }
  {
    Scene s("room_nivel_5", "", 5);
    s.step(2);
    s.g().multiplier = 2;
    // The score is put exactly on the target, and the steps that follow let the game react by
    // itself. puntos_sig_nivel must hold a value by now.
    s.g().score = *s.g().puntos_sig_nivel;
    s.step(110);
    ok = s.save(out + "/panel-level-completed.png") && ok;
  }
  {
    Scene s("room_nivel_50", "", 9);
    s.step(2);
    s.g().score = *s.g().puntos_sig_nivel;
    s.step(60);
    ok = s.save(out + "/panel-game-completed.png") && ok;
  }
  {
    Scene s("room_help1");
    s.step(100);
    ok = s.save(out + "/tutorial.png") && ok;
    // The guided shot: the pulled ball sits in the launcher and the arrow points up.
    s.step(20);
    s.press(312, 600);
    s.step(140);
    ok = s.save(out + "/tutorial-shoot.png") && ok;
  }
  {
    // What the frontends show when the window or the page is away: the pause overlay.
    Scene s("room_nivel_3", "", 4);
    s.step(60);
    // Done by hand instead of through save, because the overlay needs the finished frame as input
    // and only the combined picture is written.
    s.world->set_frame_target(&s.frame);
    s.world->step({});
    s.world->set_frame_target(nullptr);
    rt::Image paused;
    frontend::draw_pause_overlay(*s.world, s.frame, paused);
    ok = write_png(out + "/paused.png", paused) && ok;
  }
  {
    // A night level with a ball held in the launcher.
    Scene s("room_nivel_3", "", 1);
    s.step(2);
    s.press(216, 300);
    s.step(45);
    ok = s.save(out + "/level-night-held.png") && ok;
  }
  {
    // The special pieces at work: the multi-lightning strikes the shot's colour, the laser flares.
    Scene s("room_nivel_45",
            "colours fixed\n"
            "o=1 o=2 W   o=3 o=4 o=1 M   o=2 o=3 o=1\n"
            "o=2 R   o=3 o=1 o=2 B   T   H   o=1 o=4\n"
            "o=3 o=1 o=4 L   X   .   D   o=3 o=2 o=1\n"
            "S   o=2 o=1 .   .   .   .   w   V   .\n",
            4);
    s.step(2);
    // The same presses as shoot(9, 4), at x 456 and 216, but with 40 steps after the second
    // instead of 30.
    s.press(24 + 48 * 9, 300);
    s.step(45);
    s.press(24 + 48 * 4, 300);
    s.step(40);
    ok = s.save(out + "/special-pieces.png") && ok;
  }
  {
    Scene s("");
    rt::World& w = *s.world;
    // The kind is registered before the room that places it is entered, and the room is added
    // before goto_room names it.
    w.add_kind<looks_board>("looks_board");
    rt::RoomDef room;
    room.name = "room_looks";
    room.background_colour = 0x403020;
    room.layout = [] {
      return std::vector<rt::LayoutItem>{{rt::kind_id<looks_board>(), 0, 0, {}}};
    };
    w.add_room(room);
    w.goto_room("room_looks");
    s.step(1);
    ok = s.save(out + "/looks.png") && ok;
  }
  return ok ? 0 : 1;
}
