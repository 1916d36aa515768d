#include "platform/web/presence.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

// The events set flags that the loop reads once a frame; a page starts shown and focused
// unless the browser says otherwise. A phone held sideways would squeeze the field into a
// strip: the page asks for it to be turned instead (the body's "sideways" class shows the
// hint) and the game counts as away meanwhile.
EM_JS(void, web_presence_listen, (), {
  var p = Module.webPresence = {hidden : !!document.hidden, focused : true, gone : false};
  p.sideways =
      window.matchMedia("(orientation: landscape) and (max-height: 540px) and (pointer: coarse)");
  var turn = function() {
    document.body.classList.toggle("sideways", p.sideways.matches);
  };
  turn();
  p.sideways.addEventListener("change", turn);
  document.addEventListener(
      "visibilitychange", function() { p.hidden = !!document.hidden; });
  window.addEventListener(
      "blur", function() { p.focused = false; });
  window.addEventListener(
      "focus", function() { p.focused = true; });
  window.addEventListener(
      "pagehide", function() { p.gone = true; });
  window.addEventListener(
      "pageshow", function() {
        p.gone = false;
        p.hidden = !!document.hidden;
      });
  document.addEventListener(
      "freeze", function() { p.gone = true; });
  document.addEventListener(
      "resume", function() { p.gone = false; });
});

EM_JS(int, web_presence_present, (), {
  var p = Module.webPresence;
  return !p || (!p.hidden && p.focused && !p.gone && !p.sideways.matches) ? 1 : 0;
});

template <class Event>
EM_BOOL tell(int, const Event*, void* data) {
  (*static_cast<std::function<void()>*>(data))();
  return EM_FALSE;
}

}  // namespace

namespace web {

// The flags are set by listeners made first, so they are up to date when changed_ runs. A page
// put away in the page cache runs nothing at all until it is back.
void Presence::listen(std::function<void()> changed) {
  changed_ = std::move(changed);
  web_presence_listen();
  emscripten_set_visibilitychange_callback(&changed_, EM_FALSE,
                                           tell<EmscriptenVisibilityChangeEvent>);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &changed_, EM_FALSE,
                               tell<EmscriptenFocusEvent>);
  emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &changed_, EM_FALSE,
                                tell<EmscriptenFocusEvent>);
}

bool Presence::present() const {
  return web_presence_present() != 0;
}

}  // namespace web
