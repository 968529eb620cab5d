#include "engine/platform/WebPage.h"

#include <emscripten.h>

namespace Engine::Platform {

namespace {

std::function<std::string()>& GameStateProvider() {
  static std::function<std::string()> provider;
  return provider;
}

// Both in WebPage.js, with the rest of the page's side.
EM_JS(void, SyncSaveFolderInBrowser, (), { Module.syncSaves(); });
EM_JS(void, ListenToPageLifecycleInBrowser, (), { Module.listenToPageLifecycle(); });

EM_JS(void, ShowPageErrorInBrowser, (const char* message), {
  var text = UTF8ToString(message);
  console.error(text);
  if (Module.showError) Module.showError(text);
});

}  // namespace

void ShowPageError(const std::string& message) { ShowPageErrorInBrowser(message.c_str()); }

void SyncSaveFolder() { SyncSaveFolderInBrowser(); }

void ListenToPageLifecycle() { ListenToPageLifecycleInBrowser(); }

void SetGameStateProvider(std::function<std::string()> provider) { GameStateProvider() = std::move(provider); }

}  // namespace Engine::Platform

extern "C" {
/// The page state as one JSON text: {"engine": {...}, "game": {...}}. Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* EngineState() {
  static std::string text;
  const auto& provider = Engine::Platform::GameStateProvider();
  text = "{\"engine\":" + Engine::Platform::EngineStateJson() + ",\"game\":" + (provider ? provider() : "null") + "}";
  return text.c_str();
}
}
