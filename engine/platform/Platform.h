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
//   same moment, and writes the last frame as a PNG (into a folder checked before the first frame).
// - Without a display, and with no SDL_VIDEODRIVER asked for, the run says so in one line and
//   ends at once (DisplayCheck.h): SDL would otherwise run it invisibly on its offscreen driver.
#include "engine/core/Application.h"
#include "engine/platform/RunOptions.h"

namespace Engine::Platform {

/// Runs the application's loaded scenes until quit. Returns the process exit code: 0 after a
/// clean run, 1 when there is no display (and no headless driver was asked for), or the window,
/// the renderer or the screenshot failed (with an error line).
int Run(Application& app, const RunOptions& options);

}  // namespace Engine::Platform
