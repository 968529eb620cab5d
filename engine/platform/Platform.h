#pragma once
// The desktop shell around an Application: the window, the frame loop, input and drawing.
// (The web build's Run, in WebPlatform.cpp, has the browser drive the frames instead.)
//
// Each frame: SDL events become Engine::Input state and pointer events for the active scene's
// UiEventSystem (which delivers them at the start of the step); the screen size follows the
// drawable size; Application::Step runs with the GL renderer as its render phase; the frame is
// shown; the loop sleeps what is left of the frame at Clock::TargetFrameRate.
// - Closing the window, SIGINT or SIGTERM (and the end of a --frames run) call Application::Quit,
//   so the game saves, and the loop ends.
// - Minimised, in the background or unfocused: Application::SetPaused(true), keys released;
//   SetPaused(false) when back. A minimised window keeps stepping but draws nothing.
// - Screenshot mode steps a fixed 1/30 s per frame without sleeping, so frame N always shows the
//   same moment, and writes the last frame as a PNG.
#include "engine/core/Application.h"
#include "engine/platform/RunOptions.h"

namespace Engine::Platform {

/// Runs the application's loaded scenes until quit. Returns the process exit code: 0 after a
/// clean run, 1 when the window, the renderer or the screenshot failed (with an error line).
int Run(Application& app, const RunOptions& options);

}  // namespace Engine::Platform
