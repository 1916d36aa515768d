// The game's saved files in the browser, kept in IndexedDB: the database "brelvonda", its one
// object store "files", a record a file (its whole text under the file's name). The program
// (src/platform/web/storage.cpp) reads them through window.brelvondaSaves.
//
// Every save is one readwrite transaction that reads the file, has the game merge its keys into
// what it read, and writes the result: the browser runs the readwrite transactions of a store
// one at a time, across every tab of the page, so no tab's save is made on a text another tab
// has since replaced (a lock around localStorage was no such thing: a tab holding it could
// still read the value as it was before another tab's write). A tab's stored save is told to
// the other tabs on a BroadcastChannel, and they take the higher progress into memory.
//
// The files are read at once, while the program downloads and compiles, and the program waits
// for that read before its main runs (a run dependency): the first frame waits for nothing the
// download did not already take. Earlier builds kept each file in localStorage under
// "brelvonda/NAME": such a copy is moved into the store by the first start that finds it, in
// the transaction that reads the store (when the store has no such file yet), and removed from
// localStorage once that transaction is done, so that there is one place the progress lives.
// Where IndexedDB cannot be opened, the files stay in localStorage, saved under the Web Lock of
// their key as before.
"use strict";

(function () {
  var prefix = "brelvonda/";
  var saves = {
    texts: {},  // a file's text as last read or stored, by name
    why: "",    // why the files cannot be read, when they cannot
    db: null,   // the open database; null where the files stay in localStorage
    done: false,
    putting: null,  // the save being made: its transaction's store
    persistAsked: false,
  };
  window.brelvondaSaves = saves;

  var channel = null;
  try {
    channel = new BroadcastChannel("brelvonda-saves");
  } catch (e) {
    channel = null;
  }
  saves.tell = function (name, text) {
    if (!channel) return;
    try {
      channel.postMessage({ name: name, text: text });
    } catch (e) {
      /* the other tabs hear of it at their next save */
    }
  };
  saves.listen = function (heard) {
    if (channel) channel.onmessage = function (e) {
      if (e.data && typeof e.data.name === "string" && typeof e.data.text === "string") {
        saves.texts[e.data.name] = e.data.text;
        heard(e.data.name, e.data.text);
      }
    };
  };

  // What earlier builds left in localStorage, by file name; null when it cannot be read.
  var copies = function () {
    var found = {};
    var ls = window.localStorage;
    if (!ls) return found;
    for (var i = 0; i < ls.length; i++) {
      var key = ls.key(i);
      if (key && key.indexOf(prefix) === 0) found[key.slice(prefix.length)] = ls.getItem(key);
    }
    return found;
  };

  var finish;
  saves.ready = new Promise(function (done) {
    finish = function () {
      if (saves.done) return;
      saves.done = true;
      if (window.performance && performance.mark) performance.mark("brelvonda:saved progress read");
      done();
    };
  });

  // The files in localStorage, where there is no IndexedDB to move them to.
  var stayInLocalStorage = function (e) {
    console.warn("Brelvonda: keeping progress in localStorage (" + e + ")");
    saves.db = null;
    try {
      saves.texts = copies();
    } catch (e2) {
      saves.why = "the browser's storage cannot be read";
    }
    finish();
  };

  var read = function (db) {
    var old;
    try {
      old = copies();
    } catch (e) {
      old = {};
    }
    var moving = Object.keys(old);
    var tx = db.transaction("files", moving.length ? "readwrite" : "readonly");
    var store = tx.objectStore("files");
    var cursor = store.openCursor();
    cursor.onsuccess = function () {
      var at = cursor.result;
      if (at) {
        saves.texts[at.key] = at.value;
        at.continue();
        return;
      }
      for (var i = 0; i < moving.length; i++) {
        if (!(moving[i] in saves.texts)) {
          store.put(old[moving[i]], moving[i]);
          saves.texts[moving[i]] = old[moving[i]];
        }
      }
    };
    tx.oncomplete = function () {
      for (var i = 0; i < moving.length; i++) {
        try {
          window.localStorage.removeItem(prefix + moving[i]);
        } catch (e) {
          /* read again at the next start, where the store already has it */
        }
      }
      finish();
    };
    tx.onabort = function () {
      saves.why = "the browser's storage cannot be read (" + tx.error + ")";
      finish();
    };
  };

  try {
    if (!window.indexedDB) throw new Error("no IndexedDB");
    var opening = window.indexedDB.open("brelvonda", 1);
    opening.onupgradeneeded = function () {
      opening.result.createObjectStore("files");
    };
    opening.onsuccess = function () {
      saves.db = opening.result;
      try {
        read(saves.db);
      } catch (e) {
        saves.why = "the browser's storage cannot be read (" + e + ")";
        finish();
      }
    };
    opening.onerror = function () {
      stayInLocalStorage(opening.error);
    };
  } catch (e) {
    stayInLocalStorage(e);
  }
  // A storage that never answers holds the game back for three seconds at most: it then plays
  // on what it holds in memory, and saves nothing this visit.
  setTimeout(function () {
    if (saves.done) return;
    saves.why = "the browser's storage did not answer";
    finish();
  }, 3000);

  // One save of the file name: run(stored) is called with its text (null when there is none,
  // undefined when it cannot be read) while the save holds the file, and stores through
  // saves.put; stored(text) once that is kept, failed(text, why) when it was not.
  saves.transact = function (name, run, stored, failed) {
    if (!saves.db) {
      var locked = function () {
        var text;
        try {
          text = window.localStorage.getItem(prefix + name);
        } catch (e) {
          text = undefined;
        }
        saves.putting = { local: name };
        run(text);
        saves.putting = null;
      };
      var locks = navigator.locks;
      if (!locks || !locks.request) return locked();
      try {
        locks.request(prefix + name, locked).catch(function (e) {
          console.warn("Brelvonda: saving without the lock (" + e + ")");
          locked();
        });
      } catch (e) {
        locked();
      }
      return;
    }
    var tx, getting, putText = null;
    try {
      tx = saves.db.transaction("files", "readwrite");
      getting = tx.objectStore("files").get(name);
    } catch (e) {
      run(undefined);
      return;
    }
    getting.onsuccess = function () {
      var text = getting.result;
      saves.putting = { store: tx.objectStore("files"), name: name, sent: function (t) { putText = t; } };
      run(typeof text === "string" ? text : null);
      saves.putting = null;
    };
    getting.onerror = function (e) {
      e.preventDefault();
      run(undefined);
    };
    tx.oncomplete = function () {
      if (putText === null) return;
      saves.texts[name] = putText;
      stored(putText);
      saves.tell(name, putText);
    };
    tx.onabort = function () {
      if (putText !== null) failed(putText, "the browser's storage is off or full (" + tx.error + ")");
    };
  };

  // Store text as the file of the save being made; false when the browser refused it at once.
  saves.put = function (text) {
    var p = saves.putting;
    if (!p) return false;
    try {
      if (p.local) {
        window.localStorage.setItem(prefix + p.local, text);
        saves.texts[p.local] = text;
        saves.tell(p.local, text);
      } else {
        p.store.put(text, p.name);
        p.sent(text);
      }
      return true;
    } catch (e) {
      return false;
    }
  };

  // Asked once a visit, at the first win: that the browser keep the progress when it clears
  // storage of its own accord (it may ask the player, who has just won something to keep).
  saves.persist = function () {
    if (saves.persistAsked) return;
    saves.persistAsked = true;
    try {
      if (navigator.storage && navigator.storage.persist) {
        navigator.storage.persist().catch(function () {});
      }
    } catch (e) {
      /* the progress is kept as browsers keep any site's data */
    }
  };
})();
