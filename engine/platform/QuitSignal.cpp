/*
 * The signal handler only sets a flag, which the run loop polls through QuitSignalReceived, so
 * quitting and saving happen in ordinary code and not inside the handler.
 */
#include "engine/platform/QuitSignal.h"

#include <csignal>

namespace Engine::Platform {

namespace {

volatile std::sig_atomic_t quitSignal = 0;

void OnQuitSignal(int) { quitSignal = 1; }

}  // namespace

void InstallQuitSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = OnQuitSignal;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}

bool QuitSignalReceived() { return quitSignal != 0; }

void ResetQuitSignal() { quitSignal = 0; }

}  // namespace Engine::Platform
