// The page around the game: which of the two programs it runs, the service worker for playing
// offline, what the browser does with gestures that the game wants for itself, and what is shown
// when the game cannot run.
"use strict";

(function () {
  var wasm = typeof WebAssembly === "object";
  // The SIMD program where the browser validates a function that uses a 128-bit vector
  // instruction (a splat and a population count); the plain program everywhere else.
  // ?program=plain or ?program=simd asks for one of them.
  var simdProbe = new Uint8Array([0, 97, 115, 109, 1, 0, 0, 0, 1, 5, 1, 96, 0, 1, 123, 3, 2, 1,
    0, 10, 10, 1, 8, 0, 65, 0, 253, 15, 253, 98, 11]);
  var asked = new URLSearchParams(location.search).get("program");
  var simd = asked === "simd" || (asked !== "plain" && wasm && WebAssembly.validate(simdProbe));
  var program = simd ? "brelvonda-simd" : "brelvonda";

  // Browsers offer service workers only on secure pages (https, or this machine itself). The
  // worker keeps the program the page runs, and only that one.
  if ("serviceWorker" in navigator && window.isSecureContext) {
    window.addEventListener("load", function () {
      navigator.serviceWorker.register("sw.js?program=" + program).catch(function (e) {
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
  if (!wasm) {
    trouble("This browser cannot run Brelvonda: it has no WebAssembly.");
  }

  window.Module = {
    onAbort: function (what) {
      trouble("Brelvonda stopped: " + what);
    },
  };
  // The program's code downloads beside its script, which would only ask for it once it runs.
  var code = document.createElement("link");
  code.rel = "preload";
  code.as = "fetch";
  code.crossOrigin = "anonymous";
  code.href = program + ".wasm";
  document.head.appendChild(code);
  var script = document.createElement("script");
  script.src = program + ".js";
  script.async = true;
  document.body.appendChild(script);
})();
