/*
 * Stores voices in reusable slots and tells old ids from new ones by a generation number. Start
 * raises the slot's generation and returns it in the id, Find accepts an id while slot and
 * generation still match, and End frees the slot. Position and Finished are pure calculations from
 * the start time.
 */
#include "engine/audio/VoiceTable.h"

#include <algorithm>
#include <cmath>

namespace Engine {

VoiceId VoiceTable::Start(int32_t slot, double now, float length, float pitch, bool loop, float volume) {
  size_t index = 0;
  if (slot >= 0) {
    index = static_cast<size_t>(slot);
    if (voices.size() <= index) voices.resize(index + 1);
  } else {
    while (index < voices.size() && voices[index].active) ++index;
    if (index == voices.size()) voices.emplace_back();
  }
  // Taken after the table has grown, since growing may move the voices.
  Voice& voice = voices[index];
  // After the largest number the count restarts at 1, because generation 0 means no voice.
  voice.generation = voice.generation == UINT32_MAX ? 1 : voice.generation + 1;
  voice.active = true;
  voice.loop = loop;
  voice.pitch = pitch;
  voice.length = length;
  voice.volume = volume;
  voice.startTime = now;
  voice.channel = slot;
  return {static_cast<uint32_t>(index), voice.generation};
}

VoiceTable::Voice* VoiceTable::Find(VoiceId id) {
  if (!id || id.slot >= voices.size()) return nullptr;
  Voice& voice = voices[id.slot];
  return (voice.active && voice.generation == id.generation) ? &voice : nullptr;
}

const VoiceTable::Voice* VoiceTable::Find(VoiceId id) const { return const_cast<VoiceTable*>(this)->Find(id); }

void VoiceTable::End(VoiceId id) {
  if (Voice* voice = Find(id)) voice->active = false;
}

float VoiceTable::Position(const Voice& voice, double now) {
  const double played = std::max(0.0, now - voice.startTime) * static_cast<double>(voice.pitch);
  if (voice.length <= 0.0f) return 0.0f;
  // A 2 s clip at pitch 1.5, asked after 3 s, has played 4.5 s and stands at 0.5 s; without
  // looping it would answer 2 s.
  if (voice.loop) return static_cast<float>(std::fmod(played, static_cast<double>(voice.length)));
  return static_cast<float>(std::min(played, static_cast<double>(voice.length)));
}

bool VoiceTable::Finished(const Voice& voice, double now) {
  if (voice.loop) return false;
  // A clip of length 0 is finished at once, while pitch 0 keeps a longer one from ending.
  return std::max(0.0, now - voice.startTime) * static_cast<double>(voice.pitch) >= static_cast<double>(voice.length);
}

}  // namespace Engine
