#pragma once
// The page around the web build (emscripten only): its lifecycle, the browser storage of the
// saves, and the state it shows to the page's scripts (Module.engineState(), for tests and tools).
#include <functional>
#include <string>
#include <string_view>

namespace Engine::Platform {

/// The folder whose files the browser keeps (IndexedDB). WebPage.js mounts it and fills it from
/// the browser's storage before main runs.
inline constexpr std::string_view WebSaveFolder = "/save";
/// Where the build's preloaded assets are.
inline constexpr std::string_view WebAssetFolder = "/assets";

/// Copies the save folder into the browser's storage. One copy runs at a time; asked for during
/// one, one more follows it. Failures are logged to the browser console.
void SyncSaveFolder();
/// pagehide and pageshow (the page put away for good or back from the browser's cache) reach the
/// run as the app going to the background and coming back.
void ListenToPageLifecycle();
/// The game's part of the page state: a JSON object text, asked for whenever a script reads it.
void SetGameStateProvider(std::function<std::string()> provider);
/// Puts a message that the game cannot go on over the page (the shell's Module.showError).
void ShowPageError(const std::string& message);
/// The run's part of the page state (frames, frame time, drawable size, paused): a JSON object.
std::string EngineStateJson();

}  // namespace Engine::Platform
