#include "engine/audio/sdl/AlsaMessages.h"

#ifdef __EMSCRIPTEN__

namespace Engine {

// A browser has no ALSA (and the web build has no dlopen).
void MuteAlsaLibraryMessages() {}

}  // namespace Engine

#else

#include <dlfcn.h>

namespace Engine {

namespace {

// libasound's snd_lib_error_handler_t and snd_lib_error_set_handler, without its headers.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler handler);

void DropAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void MuteAlsaLibraryMessages() {
  // The handle stays open: the handler must outlive every later use of the library by SDL.
  static void* const library = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!library) return;
  auto* setHandler = reinterpret_cast<SetAlsaErrorHandler>(dlsym(library, "snd_lib_error_set_handler"));
  if (setHandler) setHandler(&DropAlsaMessage);
}

}  // namespace Engine

#endif
