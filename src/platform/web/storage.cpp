#include "platform/web/storage.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

web::LocalStorage* listening = nullptr;

// clang-format off
// The stored text as UTF-8 in memory the caller frees, its length in *length; null when there is
// none; null with a length of -1 when localStorage could not be reached.
EM_JS(char*, web_storage_read, (const char* key, int* length), {
  var text;
  HEAP32[length >> 2] = 0;
  try {
    text = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    HEAP32[length >> 2] = -1;
    return 0;
  }
  if (text == null) return 0;
  var bytes = new TextEncoder().encode(text);
  var out = _malloc(bytes.length + 1);
  HEAPU8.set(bytes, out);
  HEAPU8[out + bytes.length] = 0;
  HEAP32[length >> 2] = bytes.length;
  return out;
});

EM_JS(int, web_storage_write, (const char* key, const char* text, int length), {
  try {
    var decoder = new TextDecoder("utf-8", {ignoreBOM : true});
    window.localStorage.setItem(UTF8ToString(key), decoder.decode(HEAPU8.subarray(text, text + length)));
    return 1;
  } catch (e) {
    return 0;
  }
});

// Run the save numbered id when the lock of its key is ours (at once where there are no locks).
EM_JS(void, web_storage_submit, (int id, const char* key), {
  var name = UTF8ToString(key);
  var run = function() { _web_storage_run(id); };
  var locks = navigator.locks;
  if (!locks || !locks.request) {
    run();
    return;
  }
  try {
    locks.request(name, run).catch(function(e) {
      console.warn("Brelvonda: saving without the lock (" + e + ")");
      run();
    });
  } catch (e) {
    run();
  }
});

// Other tabs' saves of the game's keys, passed to the game as UTF-8.
EM_JS(void, web_storage_listen, (), {
  window.addEventListener("storage", function(e) {
    if (!e.key || e.key.indexOf("brelvonda/") != 0 || e.newValue == null) return;
    var key = new TextEncoder().encode(e.key);
    var text = new TextEncoder().encode(e.newValue);
    var k = _malloc(key.length + 1);
    var t = _malloc(text.length + 1);
    HEAPU8.set(key, k);
    HEAPU8[k + key.length] = 0;
    HEAPU8.set(text, t);
    _web_storage_heard(k, t, text.length);
    _free(k);
    _free(t);
  });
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

const char* const prefix = "brelvonda/";

std::string key_of(const std::string& name) {
  return prefix + name;
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void web_storage_run(int id) {
  if (listening) listening->run_submitted(id);
}

extern "C" EMSCRIPTEN_KEEPALIVE void web_storage_heard(const char* key, const char* text,
                                                       int length) {
  if (listening) listening->heard(key, std::string(text, std::size_t(length)));
}

namespace web {

LocalStorage::LocalStorage() {
  listening = this;
  web_storage_listen();
}

LocalStorage::~LocalStorage() {
  if (listening == this) listening = nullptr;
}

void LocalStorage::submit(const std::string& name, Edit edit) {
  const int id = next_id_++;
  submitted_[id] = {name, std::move(edit)};
  web_storage_submit(id, key_of(name).c_str());
}

void LocalStorage::run_submitted(int id) {
  const auto found = submitted_.find(id);
  if (found == submitted_.end()) return;
  const auto job = std::move(found->second);
  submitted_.erase(found);
  run(job.first, {job.second});
}

void LocalStorage::heard(const std::string& key, const std::string& text) {
  if (key.rfind(prefix, 0) != 0 || !changed) return;
  changed(key.substr(std::string(prefix).size()), text);
}

rt::Storage::Loaded LocalStorage::load(const std::string& name) {
  int length = 0;
  char* stored = web_storage_read(key_of(name).c_str(), &length);
  if (length < 0) return {Found::unreadable, {}, "the browser's storage cannot be read"};
  if (!stored) return {};
  std::string text(stored, std::size_t(length));
  std::free(stored);
  if (length > largest_file) {
    return {Found::unreadable,
            {},
            "the stored progress holds " + std::to_string(length) +
                " bytes, more than saved progress ever holds"};
  }
  return {Found::text, std::move(text), {}};
}

bool LocalStorage::save(const std::string& name, const std::string& text, std::string& why) {
  if (web_storage_write(key_of(name).c_str(), text.data(), int(text.size()))) return true;
  why = "the browser's storage is off or full";
  return false;
}

void show_storage_note(const std::string& message) {
  web_storage_note(message.c_str());
}

}  // namespace web
