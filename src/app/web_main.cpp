// brelvonda in the browser: the game on the page's canvas, its saves in IndexedDB.
#include <emscripten/emscripten.h>

#include <iostream>
#include <memory>
#include <string>

#include "app/session.hpp"
#include "art/assets.hpp"
#include "art/fingerprint.hpp"
#include "core/state.hpp"
#include "levels/level_end.hpp"
#include "platform/web/loop.hpp"
#include "platform/web/storage.hpp"
#include "platform/web/test_hook.hpp"

// The fingerprints of the looks and sounds, "LOOKS SOUNDS", for the page's test hook
// (window.brelvonda.art()), made when the test asks for them.
extern "C" EMSCRIPTEN_KEEPALIVE const char* brelvonda_art_fingerprint() {
  static std::string text;
  const art::Assets& a = art::assets();
  text = art::looks_fingerprint(*a.sprites) + " " + art::sounds_fingerprint(*a.sounds);
  return text.c_str();
}

namespace {
rt::World* playing = nullptr;  // the world of the page, once started
}  // namespace

// The points the level being played lacks, for the browser test (window.brelvonda.winLevel()),
// which wins levels without aiming: the level's target, 0 when no level is being played.
extern "C" EMSCRIPTEN_KEEPALIVE double brelvonda_win_level() {
  return playing ? brelvonda::deliver_missing_points(*playing) : 0;
}

// One more start counted in the stored progress, through the game's own save (the one its start
// makes), for the browser test of two tabs counting at once (window.brelvonda.countStart()).
extern "C" EMSCRIPTEN_KEEPALIVE void brelvonda_count_start() {
  if (!playing) return;
  playing->save_ini(brelvonda::globals(*playing).kuki,
                    {{"data", "vc", 0, rt::IniWrite::Merge::count}});
}

// The world as the headless driver dumps it, for the page's test hook (window.brelvonda.dump()).
extern "C" EMSCRIPTEN_KEEPALIVE const char* brelvonda_dump() {
  static std::string text;
  text = playing ? playing->dump_json() : "null";
  return text.c_str();
}

int main() {
  // When start-up got where, for the browser test: the program compiled and running, the font
  // made and the looks and sounds known (each made on its first use, or between frames once
  // the menu shows), the game's first room started.
  web::TestHook::mark("main");
  art::assets();
  web::TestHook::mark("art made");
  // The menu, a seed from the clock, sound on: the game as it is played.
  const app::DriverOptions options;
  app::Session session;
  std::string error;
  auto storage = std::make_unique<web::BrowserStorage>();
  storage->report = web::show_storage_note;
  if (!app::open_session(options, session, error, std::move(storage))) {
    std::cerr << "brelvonda: " << error << "\n";
    return 1;
  }
  session.world->start(session.first_room);
  web::TestHook::mark("started");
  // The session and the loop live as long as the page; the runtime stays up after main returns.
  auto* kept = new app::Session(std::move(session));
  playing = kept->world.get();
  auto* loop = new web::Loop(*kept->world);
  loop->run();
  return 0;
}
