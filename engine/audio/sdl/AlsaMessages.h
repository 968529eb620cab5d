#pragma once
// ALSA prints its own diagnostics on stderr ("ALSA lib confmisc.c:855:(parse_card) cannot find
// card '0'", nine lines when there is no sound card) while SDL probes for a device. SDL loads
// libasound itself at run time, so the game does not link it: the library is opened here, and
// its error handler is replaced with one that drops the lines. SDL's own error text still says
// why a device could not be opened.

namespace Engine {

/// Mutes libasound's diagnostics for the rest of the run; nothing when libasound is not present.
void MuteAlsaLibraryMessages();

}  // namespace Engine
