#pragma once
// SIGINT and SIGTERM ask the game to quit (so it saves) instead of killing it on the spot.

namespace Engine::Platform {

/// Installs the handlers (again harmless).
void InstallQuitSignalHandlers();
/// True once SIGINT or SIGTERM has arrived since the handlers were installed or last reset.
bool QuitSignalReceived();
void ResetQuitSignal();

}  // namespace Engine::Platform
