#include "platform/web/storage.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

web::BrowserStorage* listening = nullptr;

// clang-format off
// The file's text as the page read it at start-up, as UTF-8 in memory the caller frees, its
// length in *length; null when there is none; null with a length of -1 when the page could not
// read the store.
EM_JS(char*, web_storage_read, (const char* name, int* length), {
  var saves = window.brelvondaSaves;
  HEAP32[length >> 2] = 0;
  if (!saves || saves.why) {
    HEAP32[length >> 2] = -1;
    return 0;
  }
  var text = saves.texts[UTF8ToString(name)];
  if (typeof text !== "string") return 0;
  var bytes = new TextEncoder().encode(text);
  var out = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, out);
  HEAPU8[out + bytes.length] = 0;
  HEAP32[length >> 2] = bytes.length;
  return out;
});

// The text of the save being made, put in its transaction; 0 when the browser refused it.
EM_JS(int, web_storage_write, (const char* text, int length), {
  var decoder = new TextDecoder("utf-8", {ignoreBOM : true});
  return window.brelvondaSaves.put(decoder.decode(HEAPU8.subarray(text, text + length))) ? 1 : 0;
});

// Run the save numbered id in a transaction of its own on the file name.
EM_JS(void, web_storage_submit, (int id, const char* name), {
  var file = UTF8ToString(name);
  var saves = window.brelvondaSaves;
  var pass = function(text) {
    if (typeof text !== "string") {
      _web_storage_run(id, 0, text === null ? -2 : -1);
      return;
    }
    var bytes = new TextEncoder().encode(text);
    var t = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, t);
    HEAPU8[t + bytes.length] = 0;
    _web_storage_run(id, t, bytes.length);
    _free(t);
  };
  var failed = function(text, why) {
    var n = _malloc(lengthBytesUTF8(file) + 1);
    stringToUTF8(file, n, lengthBytesUTF8(file) + 1);
    var bytes = new TextEncoder().encode(text);
    var t = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, t);
    var w = _malloc(lengthBytesUTF8(why) + 1);
    stringToUTF8(why, w, lengthBytesUTF8(why) + 1);
    _web_storage_lost(n, t, bytes.length, w);
    _free(n);
    _free(t);
    _free(w);
  };
  if (!saves) {
    pass(undefined);
    return;
  }
  saves.transact(file, pass, function() {}, failed);
});

// Other tabs' saves of the game's files, passed to the game as UTF-8.
EM_JS(void, web_storage_listen, (), {
  if (!window.brelvondaSaves) return;
  window.brelvondaSaves.listen(function(name, text) {
    var key = new TextEncoder().encode(name);
    var bytes = new TextEncoder().encode(text);
    var k = _malloc(key.length + 1);
    var t = _malloc(bytes.length + 1);
    HEAPU8.set(key, k);
    HEAPU8[k + key.length] = 0;
    HEAPU8.set(bytes, t);
    _web_storage_heard(k, t, bytes.length);
    _free(k);
    _free(t);
  });
});

EM_JS(void, web_storage_persist, (), {
  if (window.brelvondaSaves) window.brelvondaSaves.persist();
});

// The page's note (the element "storage-note"), shown for a while; the console keeps the
// reason. window.brelvonda.storageNotes() counts how often it was said.
EM_JS(void, web_storage_note, (const char* message), {
  var text = UTF8ToString(message);
  console.warn("Brelvonda: " + text);
  Module.storageNotes = (Module.storageNotes || 0) + 1;
  var note = document.getElementById("storage-note");
  if (!note) return;
  note.textContent = "Your progress will not be kept in this browser.";
  note.hidden = false;
  setTimeout(
      function() { note.hidden = true; }, 10000);
});
// clang-format on

}  // namespace

// length: that of the text, or -1 when the file cannot be read, -2 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE void web_storage_run(int id, const char* text, int length) {
  if (listening) listening->run_submitted(id, text, length);
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_storage_heard(const char* name, const char* text,
                                                       int length) {
  if (listening) listening->heard(name, std::string(text, std::size_t(length)));
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_storage_lost(const char* name, const char* text,
                                                      int length, const char* why) {
  if (listening) listening->lost(name, std::string(text, std::size_t(length)), why);
}

namespace web {

BrowserStorage::BrowserStorage() {
  listening = this;
  web_storage_listen();
}

BrowserStorage::~BrowserStorage() {
  if (listening == this) listening = nullptr;
}

void BrowserStorage::submit(const std::string& name, Edit edit) {
  const int id = next_id_++;
  submitted_[id] = {name, std::move(edit)};
  web_storage_submit(id, name.c_str());
}

void BrowserStorage::worth_keeping() {
  web_storage_persist();
}

void BrowserStorage::run_submitted(int id, const char* text, int length) {
  const auto job = submitted_.find(id);
  if (job == submitted_.end()) return;
  const auto [name, edit] = std::move(job->second);
  submitted_.erase(job);
  if (length == -1) {
    read_ = {Found::unreadable, {}, "the browser's storage cannot be read"};
  } else if (length < 0) {
    read_ = {};
  } else {
    read_ = {Found::text, std::string(text, std::size_t(length)), {}};
  }
  in_transaction_ = true;
  run(name, {edit});
  in_transaction_ = false;
  read_ = {};
}

void BrowserStorage::heard(const std::string& name, const std::string& text) {
  if (changed) changed(name, text);
}

void BrowserStorage::lost(const std::string& name, const std::string& text,
                          const std::string& why) {
  store_failed(name, text, why);
}

rt::Storage::Loaded BrowserStorage::load(const std::string& name) {
  Loaded loaded;
  if (in_transaction_) {
    loaded = std::move(read_);
    read_ = {};
  } else {
    int length = 0;
    char* stored = web_storage_read(name.c_str(), &length);
    if (length < 0) return {Found::unreadable, {}, "the browser's storage cannot be read"};
    if (!stored) return {};
    loaded = {Found::text, std::string(stored, std::size_t(length)), {}};
    std::free(stored);
  }
  if (loaded.found == Found::text && loaded.text.size() > std::size_t(largest_file)) {
    return {Found::unreadable,
            {},
            "the stored progress holds " + std::to_string(loaded.text.size()) +
                " bytes, more than saved progress ever holds"};
  }
  return loaded;
}

bool BrowserStorage::save(const std::string& /*name*/, const std::string& text, std::string& why) {
  if (web_storage_write(text.data(), int(text.size()))) return true;
  why = "the browser's storage is off or full";
  return false;
}

void show_storage_note(const std::string& message) {
  web_storage_note(message.c_str());
}

}  // namespace web
