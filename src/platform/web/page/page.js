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

  // The progress code in a text field of the page while the game shows it or asks for one: a
  // phone's own keyboard types into the field, and the copy button puts the code on the
  // clipboard. The field's text reaches the game as typed keys, and the game's own reader takes
  // or refuses it.
  var codeBox = document.getElementById("code-box");
  var codeField = document.getElementById("code-field");
  var codeTake = document.getElementById("code-take");
  var codeCopy = document.getElementById("code-copy");
  var shownScreen = "";
  // The field's keys are the field's: the game, which listens on the whole window, never sees them.
  codeField.addEventListener("keydown", function (e) {
    e.stopPropagation();
    if (e.key === "Enter") codeTake.click();
  });
  var press = function (key) {
    window.dispatchEvent(new KeyboardEvent("keydown", { key: key, bubbles: true }));
  };
  codeTake.addEventListener("click", function () {
    var entry = "";
    try {
      entry = JSON.parse(Module.webHook.overlay).entry || "";
    } catch (e) {
      entry = "";
    }
    for (var i = 0; i < entry.length; i++) press("Backspace");
    var text = codeField.value.replace(/[^0-9A-Za-z-]/g, "");
    for (var k = 0; k < text.length; k++) press(text[k]);
    press("Enter");
  });
  codeCopy.addEventListener("click", function () {
    if (navigator.clipboard && window.isSecureContext) {
      navigator.clipboard.writeText(codeField.value).catch(function () {});
    } else {
      codeField.select();
      try {
        document.execCommand("copy");
      } catch (e) {
        /* the player can still copy the selected text by hand */
      }
    }
  });
  setInterval(function () {
    var shown = {};
    try {
      shown = JSON.parse((Module.webHook && Module.webHook.overlay) || "{}");
    } catch (e) {
      shown = {};
    }
    var screen = shown.screen || "";
    if (screen === shownScreen) return;
    shownScreen = screen;
    var showing = screen === "progress_code";
    var asking = screen === "enter_code";
    codeBox.hidden = !showing && !asking;
    codeCopy.hidden = !showing;
    codeTake.hidden = !asking;
    codeField.readOnly = showing;
    codeField.value = showing ? shown.code || "" : "";
  }, 200);

  window.Module = {
    onAbort: function (what) {
      trouble("Brelvonda stopped: " + what);
    },
    // The saved progress was being read while the program downloaded (saves.js): its main
    // waits for that read, which has nearly always ended by then.
    preRun: [function () {
      if (window.performance && performance.mark) performance.mark("brelvonda:program ready");
      var saves = window.brelvondaSaves;
      if (!saves || saves.done) return;
      window.Module.addRunDependency("saved progress");
      saves.ready.then(function () {
        window.Module.removeRunDependency("saved progress");
      });
    }],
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
