#include "olc/web_page_files.h"

#include <emscripten.h>

#include <utility>

EM_JS(int, skarrow_page_asks, (const char* word), {
  // The page takes ?record and ?play off its address as it loads (index.html).
  word = UTF8ToString(word);
  return new URLSearchParams(location.search).has(word) || Module.skarrowAsked === word ? 1 : 0;
});

// A setting the page has chosen before the game starts (index.html: Module.skarrowSettings),
// copied into a buffer of `size` bytes; its length, or -1 when the page has none.
EM_JS(int, skarrow_page_setting, (const char* name, char* out, int size), {
  var settings = Module.skarrowSettings || {};
  var value = settings[UTF8ToString(name)];
  if (typeof value !== 'string') return -1;
  stringToUTF8(value, out, size);
  return lengthBytesUTF8(value);
});

// The page's side of WebTellPageSetting (index.html).
EM_JS(void, skarrow_tell_page_setting, (const char* name, const char* value), {
  if (Module.skarrowChosen) Module.skarrowChosen(UTF8ToString(name), UTF8ToString(value));
});

EM_JS(void, skarrow_mark_recording, (int recording), { Module.skarrowRecording = !!recording; });

// The page gives the game back on a key once a played recording has ended (index.html).
EM_JS(void, skarrow_mark_play_ended, (), { Module.skarrowPlayEnded = true; });

EM_JS(void, skarrow_offer_download, (const char* name, const char* text, int size), {
  // Bytes as they are: the text is the file.
  var blob = new Blob([HEAPU8.slice(text, text + size)], {type: 'text/plain'});
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = UTF8ToString(name);
  document.body.appendChild(link);
  link.click();
  link.remove();
  // Kept a while: the browser reads the file after the click.
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
});

// A value of the page's session storage: its length in UTF-8 bytes (-1 when there is none),
// then its bytes into a buffer of that length, the value taken out of the storage.
EM_JS(int, skarrow_session_item_size, (const char* key), {
  var value = sessionStorage.getItem(UTF8ToString(key));
  return value === null ? -1 : lengthBytesUTF8(value);
});

EM_JS(void, skarrow_take_session_item, (const char* key, char* out, int size), {
  stringToUTF8(sessionStorage.getItem(UTF8ToString(key)), out, size + 1);
  sessionStorage.removeItem(UTF8ToString(key));
});

EM_JS(void, skarrow_show_line, (const char* text, int good, double goneMs), {
  var line = document.getElementById('skarrow-line');
  if (!line) {
    // Fixed at the foot of the page: the canvas keeps its place.
    line = document.createElement('div');
    line.id = 'skarrow-line';
    line.style.cssText = 'position:fixed;left:0;right:0;bottom:4px;text-align:center;' +
                         'font:14px monospace;pointer-events:none';
    document.body.appendChild(line);
  }
  var said = UTF8ToString(text);
  line.classList.toggle('beside', goneMs > 0);
  line.textContent = said;
  line.style.color = good ? '#8c8' : '#e88';
  if (goneMs > 0) {
    setTimeout(function () { if (line.textContent === said) line.textContent = ""; }, goneMs);
  }
});

// The storage's calls: each catches what a refusing storage throws, and says why.
EM_JS(int, skarrow_storage_size, (const char* key), {
  try {
    var value = localStorage.getItem(UTF8ToString(key));
    return value === null ? -1 : lengthBytesUTF8(value);
  } catch (refused) {
    Module.skarrowStorageWhy = String(refused && refused.message || refused);
    return -2;
  }
});

EM_JS(int, skarrow_storage_take, (const char* key, char* out, int size), {
  try {
    var value = localStorage.getItem(UTF8ToString(key));
    if (value === null) return 0;
    stringToUTF8(value, out, size + 1);
    return 1;
  } catch (refused) {
    Module.skarrowStorageWhy = String(refused && refused.message || refused);
    return 0;
  }
});

EM_JS(int, skarrow_storage_set, (const char* key, const char* text, int size), {
  try {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(text, size));
    return 1;
  } catch (refused) {
    Module.skarrowStorageWhy = String(refused && refused.message || refused);
    return 0;
  }
});

EM_JS(int, skarrow_storage_remove, (const char* key), {
  try {
    localStorage.removeItem(UTF8ToString(key));
    return 1;
  } catch (refused) {
    Module.skarrowStorageWhy = String(refused && refused.message || refused);
    return 0;
  }
});

EM_JS(int, skarrow_storage_move, (const char* from, const char* to), {
  try {
    var value = localStorage.getItem(UTF8ToString(from));
    if (value !== null) localStorage.setItem(UTF8ToString(to), value);
    localStorage.removeItem(UTF8ToString(from));
    return 1;
  } catch (refused) {
    Module.skarrowStorageWhy = String(refused && refused.message || refused);
    return 0;
  }
});

EM_JS(int, skarrow_storage_why_size, (), {
  return lengthBytesUTF8(Module.skarrowStorageWhy || 'the storage refused');
});
EM_JS(void, skarrow_storage_why, (char* out, int size), {
  stringToUTF8(Module.skarrowStorageWhy || 'the storage refused', out, size + 1);
});

EM_JS(void, skarrow_on_page_hidden, (), {
  var call = function () { Module._skarrow_page_hidden(); };
  window.addEventListener('pagehide', call);
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') call();
  });
});

EM_JS(void, skarrow_toggle_full_screen, (), {
  var done = function () {};
  if (document.fullscreenElement) {
    document.exitFullscreen().catch(done);
  } else if (document.documentElement.requestFullscreen) {
    // The whole page, as the page's own full-screen button does.
    document.documentElement.requestFullscreen().catch(done);
  }
});

EM_JS(void, skarrow_fetch_picture, (const char* name), {
  Module.skarrowPng.fetchLater(UTF8ToString(name));
});

namespace olc {
namespace {
void (*gStopRecording)() = nullptr;
void (*gPageHidden)() = nullptr;

std::string StorageWhy() {
  const int size = skarrow_storage_why_size();
  std::string why(size_t(size) + 1, '\0');
  skarrow_storage_why(why.data(), size);
  why.resize(size_t(size));
  return why;
}
}  // namespace

WebStored WebStorageRead(const std::string& key, std::string* text, std::string* why) {
  const int size = skarrow_storage_size(key.c_str());
  if (size == -1) return WebStored::kNone;
  if (size < 0) {
    *why = StorageWhy();
    return WebStored::kRefused;
  }
  std::string bytes(size_t(size) + 1, '\0');
  if (skarrow_storage_take(key.c_str(), bytes.data(), size) == 0) {
    *why = StorageWhy();
    return WebStored::kRefused;
  }
  bytes.resize(size_t(size));
  *text = std::move(bytes);
  return WebStored::kRead;
}

bool WebStorageWrite(const std::string& key, const std::string& text, std::string* why) {
  if (skarrow_storage_set(key.c_str(), text.data(), int(text.size())) != 0) return true;
  *why = StorageWhy();
  return false;
}

bool WebStorageRemove(const std::string& key, std::string* why) {
  if (skarrow_storage_remove(key.c_str()) != 0) return true;
  *why = StorageWhy();
  return false;
}

bool WebStorageMove(const std::string& from, const std::string& to, std::string* why) {
  if (skarrow_storage_move(from.c_str(), to.c_str()) != 0) return true;
  *why = StorageWhy();
  return false;
}

void WebOnPageHidden(void (*hidden)()) {
  if (gPageHidden == nullptr) skarrow_on_page_hidden();
  gPageHidden = hidden;
}

void WebFetchPicture(const std::string& file) {
  skarrow_fetch_picture(file.c_str());
}

void WebToggleFullScreen() {
  skarrow_toggle_full_screen();
}

bool WebPageAsks(const char* word) {
  return skarrow_page_asks(word) != 0;
}

std::string WebPageSetting(const char* name) {
  char value[64] = {};
  const int size = skarrow_page_setting(name, value, int(sizeof value));
  return size < 0 || size >= int(sizeof value) ? std::string() : std::string(value, size_t(size));
}

void WebTellPageSetting(const char* name, const std::string& value) {
  skarrow_tell_page_setting(name, value.c_str());
}

void WebMarkRecording(bool bRecording, void (*stop)()) {
  gStopRecording = bRecording ? stop : nullptr;
  skarrow_mark_recording(bRecording ? 1 : 0);
}

void WebMarkPlayEnded() {
  skarrow_mark_play_ended();
}

void WebOfferDownload(const std::string& name, const std::string& text) {
  skarrow_offer_download(name.c_str(), text.data(), int(text.size()));
}

bool WebTakeSessionItem(const std::string& key, std::string* value) {
  const int size = skarrow_session_item_size(key.c_str());
  if (size < 0) return false;
  std::string bytes(size_t(size) + 1, '\0');
  skarrow_take_session_item(key.c_str(), bytes.data(), size);
  bytes.resize(size_t(size));
  *value = std::move(bytes);
  return true;
}

void WebShowLine(const std::string& text, bool bGood, float fGoneAfterS) {
  skarrow_show_line(text.c_str(), bGood ? 1 : 0, double(fGoneAfterS) * 1000.0);
}

}  // namespace olc

// The page's record key while recording (index.html).
extern "C" EMSCRIPTEN_KEEPALIVE void skarrow_stop_recording() {
  void (*stop)() = olc::gStopRecording;
  olc::gStopRecording = nullptr;
  if (stop != nullptr) stop();
}

// The page hidden or left (WebOnPageHidden's listeners).
extern "C" EMSCRIPTEN_KEEPALIVE void skarrow_page_hidden() {
  if (olc::gPageHidden != nullptr) olc::gPageHidden();
}
