#include "platform/web/wake_lock.hpp"

#include <emscripten/emscripten.h>

namespace {

// A request that the browser refuses (no secure page, power saving) leaves the screen to its
// own timer; the game plays on.
EM_JS(void, web_wake_lock, (int on), {
  var w = Module.webWake = Module.webWake || {lock : null, want : false};
  w.want = !!on;
  if (!on) {
    if (w.lock) w.lock.release().catch(function(){});
    w.lock = null;
    return;
  }
  if (w.lock || !navigator.wakeLock || document.hidden) return;
  navigator.wakeLock.request("screen")
      .then(function(lock) {
        if (!w.want) {
          lock.release().catch(function(){});
          return;
        }
        w.lock = lock;
        lock.addEventListener(
            "release", function() {
              if (w.lock == lock) w.lock = null;
            });
      })
      .catch(function(){});
});

}  // namespace

namespace web {

void WakeLock::want(bool on) {
  if (on == on_) return;
  on_ = on;
  web_wake_lock(on ? 1 : 0);
}

}  // namespace web
