/*
 * Holds one live media query whose result the browser keeps current; before listen, or where
 * matchMedia does not exist, the answer is that no reduction is asked.
 */
#include "platform/web/preferences.hpp"

#include <emscripten/emscripten.h>

namespace {

EM_JS(void, web_preferences_listen, (), {
  Module.webMotion =
      window.matchMedia ? window.matchMedia("(prefers-reduced-motion: reduce)") : null;
});

EM_JS(int, web_preferences_reduced_motion, (),
      { return Module.webMotion && Module.webMotion.matches ? 1 : 0; });

}  // namespace

namespace web {

void Preferences::listen() {
  web_preferences_listen();
}

bool Preferences::reduced_motion() const {
  return web_preferences_reduced_motion() != 0;
}

}  // namespace web
