#include "platform/web/presence.hpp"

#include <emscripten/emscripten.h>

namespace {

// The events set flags that the loop reads once a frame; a page starts shown and focused
// unless the browser says otherwise.
EM_JS(void, web_presence_listen, (), {
  var p = Module.webPresence = {hidden : !!document.hidden, focused : true, gone : false};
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
  return !p || (!p.hidden && p.focused && !p.gone) ? 1 : 0;
});

}  // namespace

namespace web {

void Presence::listen() {
  web_presence_listen();
}

bool Presence::present() const {
  return web_presence_present() != 0;
}

}  // namespace web
