#pragma once
// Bookkeeping shared by the audio backends: which voices exist, when each started, at what
// pitch, and where in its clip it is now. No allocation once the table has grown to the number
// of voices played at the same time.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace Engine {

class VoiceTable {
 public:
  struct Voice {
    uint32_t generation = 0;
    bool active = false;
    bool loop = false;
    float pitch = 1.0f;
    float length = 0.0f;  ///< Seconds of the clip.
    float volume = 1.0f;
    double startTime = 0.0;  ///< Seconds, on the backend's clock.
    int32_t channel = -1;    ///< The backend's own channel, where it has one.
  };

  /// A fresh voice in the given slot (or any free one when slot is negative).
  VoiceId Start(int32_t slot, double now, float length, float pitch, bool loop, float volume);
  Voice* Find(VoiceId id);
  const Voice* Find(VoiceId id) const;
  void End(VoiceId id);
  /// Seconds into the clip: elapsed × pitch, wrapped when looping, at most the length otherwise.
  static float Position(const Voice& voice, double now);
  /// A one-shot voice has played to its end.
  static bool Finished(const Voice& voice, double now);
  std::vector<Voice>& Voices() { return voices; }

 private:
  std::vector<Voice> voices;
};

}  // namespace Engine
