/*
 * Keeps a small record of the game's state on the page, where scripts read it through
 * window.brelvonda. The reports write into Module.webHook, which install() creates, so install()
 * has to run before them; mark() alone needs no such record. Room, step, pause and overlay are
 * answered from what was last reported, while the dump, the art and the level calls go into the
 * program when the script asks.
 */
#include "platform/web/test_hook.hpp"

#include <emscripten/emscripten.h>

#include <string>

#include "platform/fields.hpp"
#include "platform/overlay.hpp"

// The page's art() calls brelvonda_art_fingerprint(), winLevel() brelvonda_win_level(),
// countStart() brelvonda_count_start() and dump()
// brelvonda_dump(), which the program's main file defines: the frontend knows nothing of the game.

namespace {

// clang-format off
EM_JS(void, web_hook_install, (int simd), {
  var h = Module.webHook = {room : "", step : 0, paused : false, reduced : false, overlay : "{}"};
  window["brelvonda"] = {
    "room" : function() { return h.room; },
    "step" : function() { return h.step; },
    "paused" : function() { return h.paused; },
    "overlay" : function() { return JSON.parse(h.overlay); },
    "reducedFlashes" : function() { return h.reduced; },
    "storageNotes" : function() { return Module.storageNotes || 0; },
    "simd" : function() { return !!simd; },
    "winLevel" : function() { return _brelvonda_win_level(); },
    "countStart" : function() { _brelvonda_count_start(); },
    "dump" : function() { return JSON.parse(UTF8ToString(_brelvonda_dump())); },
    "art" : function() {
      // The text is cut at spaces: "a1 b2" gives looks "a1" and sounds "b2".
      var f = UTF8ToString(_brelvonda_art_fingerprint()).split(" ");
      return {"looks" : f[0], "sounds" : f[1]};
    },
    "ready" : false
  };
});
// clang-format on

EM_JS(void, web_hook_room, (const char* name), { Module.webHook.room = UTF8ToString(name); });

EM_JS(void, web_hook_step, (double step), { Module.webHook.step = step; });

EM_JS(void, web_hook_ready, (), { window["brelvonda"]["ready"] = true; });

EM_JS(void, web_hook_mark, (const char* what), {
  if (window.performance && performance.mark) performance.mark("brelvonda:" + UTF8ToString(what));
});

// Kept as text and parsed at each overlay() call, so a script that alters its result changes
// nothing here.
EM_JS(void, web_hook_overlay, (const char* json), { Module.webHook.overlay = UTF8ToString(json); });

EM_JS(void, web_hook_pause, (int paused, int reduced), {
  Module.webHook.paused = !!paused;
  Module.webHook.reduced = !!reduced;
});

}  // namespace

namespace web {

void TestHook::install() {
  // Whether this program is the one built for WebAssembly SIMD.
#if defined(__wasm_simd128__)
  web_hook_install(1);
#else
  web_hook_install(0);
#endif
}

void TestHook::report(const std::string& room, std::int64_t step) {
  if (room != room_) {
    room_ = room;
    web_hook_room(room.c_str());
  }
  // A double holds every whole step count up to 2^53 exactly.
  web_hook_step(double(step));
  // Runs on the first report only, after room and step are written, so a script that sees ready
  // true can read both.
  if (!ready_) {
    ready_ = true;
    mark("first frame");
    web_hook_ready();
  }
}

void TestHook::mark(const char* what) {
  web_hook_mark(what);
}

void TestHook::report_pause(bool paused, bool reduced_flashes) {
  web_hook_pause(paused ? 1 : 0, reduced_flashes ? 1 : 0);
}

void TestHook::report_overlay(const rt::World& world) {
  rt::Fields shown;
  if (world.layer()) world.layer()->fields(shown);
  std::string json = shown.json();
  // Both sides start at "{}", so nothing crosses to the page until the overlay's text differs.
  if (json == overlay_) return;
  overlay_ = json;
  web_hook_overlay(overlay_.c_str());
}

}  // namespace web
