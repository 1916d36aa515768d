#include "platform/web/storage.hpp"

#include <emscripten/emscripten.h>

#include <cstdlib>

namespace {

// The stored text in memory the caller frees; null when there is none; the text "\x01" when
// localStorage could not be reached (a byte no ini text holds).
EM_JS(char*, web_storage_read, (const char* key), {
  var text;
  try {
    text = window.localStorage.getItem(UTF8ToString(key));
  } catch (e) {
    text = String.fromCharCode(1);
  }
  if (text == null) return 0;
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});

EM_JS(int, web_storage_write, (const char* key, const char* text), {
  try {
    window.localStorage.setItem(UTF8ToString(key), UTF8ToString(text));
    return 1;
  } catch (e) {
    return 0;
  }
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

std::string key_of(const std::string& name) {
  return "brelvonda/" + name;
}

}  // namespace

namespace web {

rt::Storage::Loaded LocalStorage::load(const std::string& name) {
  char* stored = web_storage_read(key_of(name).c_str());
  if (!stored) return {};
  std::string text(stored);
  std::free(stored);
  if (text == "\x01") return {Found::unreadable, {}, "the browser's storage cannot be read"};
  return {Found::text, std::move(text), {}};
}

bool LocalStorage::save(const std::string& name, const std::string& text, std::string& why) {
  if (web_storage_write(key_of(name).c_str(), text.c_str())) return true;
  why = "the browser's storage is off or full";
  return false;
}

void show_storage_note(const std::string& message) {
  web_storage_note(message.c_str());
}

}  // namespace web
