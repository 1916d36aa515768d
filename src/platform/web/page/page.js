// The page around the game: the service worker for playing offline, what the browser does with
// gestures that the game wants for itself, and what is shown when the game cannot run.
"use strict";

(function () {
  // Browsers offer service workers only on secure pages (https, or this machine itself).
  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js").catch(function (e) {
        console.warn("Brelvonda: will not play offline (" + e + ")");
      });
    });
  }

  // A long press, a double tap or a pinch is part of play, never a menu or a zoom.
  var stop = function (e) { e.preventDefault(); };
  document.addEventListener("contextmenu", stop);
  document.addEventListener("dblclick", stop);
  document.addEventListener("gesturestart", stop);

  document.getElementById("again").addEventListener("click", function () {
    location.reload();
  });

  var trouble = function (text) {
    var p = document.getElementById("trouble");
    p.textContent = text;
    p.hidden = false;
    document.getElementById("stage").hidden = true;
  };
  if (typeof WebAssembly !== "object") {
    trouble("This browser cannot run Brelvonda: it has no WebAssembly.");
  }

  window.Module = {
    onAbort: function (what) {
      trouble("Brelvonda stopped: " + what);
    },
  };
})();
