#include "platform/web/back_key.hpp"

#include <emscripten/emscripten.h>

namespace {

// A reload keeps the entry it was on, so the entry is only added when it is not there yet.
EM_JS(void, web_back_listen, (), {
  var b = Module.webBack = {presses : 0, leaving : false};
  var ours = function(state) {
    return !!state && state["brelvonda"] == 1;
  };
  if (!ours(history.state)) history.pushState({"brelvonda" : 1}, "");
  window.addEventListener(
      "popstate", function(e) {
        if (b.leaving || ours(e.state)) return;
        b.presses++;
        history.pushState({"brelvonda" : 1}, "");
      });
});

EM_JS(int, web_back_take, (), {
  var b = Module.webBack;
  var n = b ? b.presses : 0;
  if (b) b.presses = 0;
  return n;
});

EM_JS(void, web_back_leave, (), {
  var b = Module.webBack || {};
  b.leaving = true;
  var thanks = document.getElementById("thanks");
  if (thanks) thanks.hidden = false;
  var stage = document.getElementById("stage");
  if (stage) stage.hidden = true;
  // The page stays, on its end screen with a way back in; only our own entry is dropped, so
  // that the next back leaves the page as it would any other (never to an empty page).
  if (history.state && history.state["brelvonda"] == 1) history.back();
});

}  // namespace

namespace web {

void BackButton::listen() {
  web_back_listen();
}

int BackButton::take() {
  return web_back_take();
}

void BackButton::leave() {
  web_back_leave();
}

}  // namespace web
