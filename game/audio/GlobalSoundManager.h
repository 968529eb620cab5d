#pragma once
// The run-wide sound manager: one music source, a fixed pool of effect sources, sounds looked up
// by key in the registered sound tables, smooth music changes, and the music and effect volumes
// kept in the preference store.
// - Sources are created the first time the component is enabled, on its own object, with the
//   audio backend of the run. Without a backend (or a preference store) the manager does what it
//   still can, says so once in the error log, and never crashes.
// - Tables are walked in registration order; the first table that has a key wins.
// - Music fades run on unscaled time, so a paused or scaled game clock does not stretch them.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"

namespace Engine {
class AudioBackend;
class PrefsStore;
}  // namespace Engine

namespace Tavrin {
class SoundResourceTable;
}

namespace Tavrin::Manager {

class GlobalSoundManager : public Engine::Component {
 public:
  static constexpr std::string_view KeyVolumeBGM = "volumeBGM";  ///< Stored music volume (float).
  static constexpr std::string_view KeyVolumeSfx = "volumeSFX";  ///< Stored effect volume (float).
  /// An effect that started less than this many seconds ago is not started again by PlaySFXOnce.
  static constexpr float OnceInterval = 0.2f;

  // Tuning values a scene may override before the component is first enabled.
  float maxVolumeBGM = 1.0f;      ///< Full music volume, the default when none is stored. [Limit: 0..1]
  float maxVolumeSFX = 1.0f;      ///< Full effect volume, likewise. [Limit: 0..1]
  int32_t audioSourceCount = 10;  ///< Effect sources in the pool. [Limit: >= 1]
  float changingSpeed = 1.0f;     ///< A music fade lasts 1 / changingSpeed seconds. [Limit: > 0]

  /// Registers a table under id, unless id is empty or already registered.
  void AddSoundTable(std::string_view id, SoundResourceTable& soundResourceTable);
  /// Removes the registration under id, if there is one.
  void RemoveSoundTable(std::string_view id);
  /// The table registered under id, or nullptr.
  SoundResourceTable* FindSoundTable(std::string_view id) const;

  /// The first registered table's clip for key, or nullptr.
  std::shared_ptr<const Engine::AudioClip> GetSFXClip(std::string_view key) const;
  std::shared_ptr<const Engine::AudioClip> GetBGMClip(std::string_view key) const;

  /// Plays an effect at stored effect volume × volume; the source playing it, or nullptr when no
  /// table has the key (or no source exists).
  Engine::AudioSource* PlaySFX(std::string_view key, float volume = 1.0f, float pitch = 1.0f, bool loop = false);
  /// PlaySFX(key) unless an effect whose clip is named key started less than 0.2 s ago.
  void PlaySFXOnce(std::string_view key);
  /// Stops every effect source playing the clip of key.
  void StopSFX(std::string_view key);
  /// Stops every effect source and clears its clip.
  void StopAllSFX();
  bool IsPlayingSFX(std::string_view key) const;

  /// Changes the music to the clip of key. Smooth: the current music fades out over
  /// 1 / changingSpeed s and the new one then starts at the stored volume. An unknown key or the
  /// clip already on the music source logs "Bgm clip sound is null" and changes nothing.
  void ChangeBGM(std::string_view key, bool isSmooth, bool isLoop, float volume);
  /// The music source has a clip whose name contains key, and it is playing.
  bool IsPlayingBGM(std::string_view key) const;
  /// Stops the music and clears its clip.
  void StopBGM();

  /// Silences music and effects without storing anything.
  void OnAdsStartSound();
  /// Restores the stored volumes.
  void OnAdsEndSound();
  /// Stores the music volume and applies it at once.
  void ChangeBGMVolume(float volume);
  /// Stores the effect volume and applies it to every effect source.
  void ChangeSFXVolume(float volume);
  /// The stored music (effect) volume is above 0.
  bool IsOnBGM() const;
  bool IsOnSFX() const;

  /// The stored volumes (the maximum when nothing is stored).
  float StoredVolumeBGM() const;
  float StoredVolumeSFX() const;

  // Read-only views for the settings screen and tests.
  Engine::AudioSource* BgmSource() const { return bgmSource.Get(); }
  const std::vector<Engine::Ref<Engine::AudioSource>>& SfxSourceList() const { return sfxSourceList; }
  bool IsBgmChanging() const { return isBgmChanging; }

  void OnEnable() override;
  void Update() override;

 private:
  struct TableEntry {
    std::string id;
    Engine::Ref<SoundResourceTable> table;
  };

  void CreateSources();
  Engine::AudioSource* FreeSfxSource() const;
  Engine::AudioBackend* Backend() const;
  Engine::PrefsStore* Prefs() const;

  std::vector<TableEntry> soundResourceTableList;  ///< Registration order.
  Engine::Ref<Engine::AudioSource> bgmSource;
  std::vector<Engine::Ref<Engine::AudioSource>> sfxSourceList;
  std::shared_ptr<const Engine::AudioClip> changeBgmClip;  ///< Waits for the fade to end.
  bool isBgmChanging = false;
  double startTime = 0.0;  ///< Unscaled seconds at which the fade began.
  mutable bool reportedMissingBackend = false;
  mutable bool reportedMissingPrefs = false;
};

}  // namespace Tavrin::Manager
