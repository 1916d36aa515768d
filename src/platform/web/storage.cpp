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

EM_JS(void, web_storage_warn, (), {
  console.warn("Brelvonda: this browser keeps no saved progress here (its storage is off or " +
               "full); the game plays on and remembers your progress until the page closes.");
});

std::string key_of(const std::string& name) {
  return "brelvonda/" + name;
}

}  // namespace

namespace web {

std::optional<std::string> LocalStorage::read(const std::string& name) {
  if (const auto known = memory_.find(name); known != memory_.end()) return known->second;
  char* stored = web_storage_read(key_of(name).c_str());
  if (!stored) return std::nullopt;
  std::string text(stored);
  std::free(stored);
  if (text == "\x01") {
    unavailable();
    return std::nullopt;
  }
  memory_[name] = text;
  return text;
}

bool LocalStorage::write(const std::string& name, const std::string& text) {
  memory_[name] = text;
  if (web_storage_write(key_of(name).c_str(), text.c_str())) return true;
  unavailable();
  return false;
}

void LocalStorage::unavailable() {
  if (warned_) return;
  warned_ = true;
  web_storage_warn();
}

}  // namespace web
