/*
 * Plays music and effects by key. A key is resolved through the registered tables to a clip, which
 * goes onto the one music source or onto an effect source picked from a pool. OnEnable has to run
 * with a backend present before anything can sound, since it creates those sources. A smooth music
 * change is split in two: ChangeBGM parks the new clip and the start time, then Update fades the
 * old music and swaps. Volumes are read from the preference store when needed, so no copy is kept
 * here.
 */
#include "game/audio/GlobalSoundManager.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "game/audio/SoundResourceTable.h"

namespace Tavrin::Manager {

namespace {
bool SameName(const Engine::AudioSource& source, const Engine::AudioClip& clip) {
  return source.Clip() && source.Clip()->Name() == clip.Name();
}
}  // namespace

Engine::AudioBackend* GlobalSoundManager::Backend() const {
  Engine::AudioBackend* backend = App().Services().Find<Engine::AudioBackend>();
  // The service is looked up on each call, so one installed later is still picked up. The flag
  // limits the error to one line and is mutable because this method is const.
  if (!backend && !reportedMissingBackend) {
    reportedMissingBackend = true;
    Engine::Log::Error("GlobalSoundManager: no audio backend is installed; sound stays off");
  }
  return backend;
}

Engine::PrefsStore* GlobalSoundManager::Prefs() const {
  Engine::PrefsStore* prefs = App().Services().Find<Engine::PrefsStore>();
  if (!prefs && !reportedMissingPrefs) {
    reportedMissingPrefs = true;
    Engine::Log::Error("GlobalSoundManager: no preference store is installed; volumes are not kept");
  }
  return prefs;
}

float GlobalSoundManager::StoredVolumeBGM() const {
  const Engine::PrefsStore* prefs = Prefs();
  return prefs && prefs->HasKey(KeyVolumeBGM) ? prefs->GetFloat(KeyVolumeBGM, maxVolumeBGM) : maxVolumeBGM;
}

float GlobalSoundManager::StoredVolumeSFX() const {
  const Engine::PrefsStore* prefs = Prefs();
  return prefs && prefs->HasKey(KeyVolumeSfx) ? prefs->GetFloat(KeyVolumeSfx, maxVolumeSFX) : maxVolumeSFX;
}

void GlobalSoundManager::OnEnable() {
  // The music source doubles as the mark that creation has happened: enabling again adds no second
  // pool, while an enable that found no backend is retried at the next one.
  if (!bgmSource) CreateSources();
}

void GlobalSoundManager::CreateSources() {
  Engine::AudioBackend* backend = Backend();
  if (!backend) return;
  Engine::GameObject& object = GetGameObject();

  Engine::AudioSource& music = object.AddComponent<Engine::AudioSource>(*backend);
  music.playOnAwake = false;
  music.SetLoop(true);
  music.SetVolume(StoredVolumeBGM());
  bgmSource = music;

  if (audioSourceCount < 1) {
    Engine::Log::Error("GlobalSoundManager: audioSourceCount is {0}; effects need at least one source",
                       audioSourceCount);
  }
  const Engine::PrefsStore* prefs = Prefs();
  const float effectVolume = prefs ? prefs->GetFloat(KeyVolumeSfx, 1.0f) : 1.0f;
  sfxSourceList.clear();
  // A negative count is raised to 0 first, because cast to size_t it would ask for an enormous
  // reserve and throw.
  sfxSourceList.reserve(static_cast<size_t>(std::max(audioSourceCount, 0)));
  for (int32_t index = 0; index < audioSourceCount; ++index) {
    Engine::AudioSource& effect = object.AddComponent<Engine::AudioSource>(*backend);
    effect.playOnAwake = false;
    effect.SetVolume(effectVolume);
    sfxSourceList.emplace_back(effect);
  }
}

void GlobalSoundManager::AddSoundTable(std::string_view id, SoundResourceTable& soundResourceTable) {
  // FindSoundTable returns null for a dead table as well, so an id whose table has died gets past
  // this check.
  if (id.empty() || FindSoundTable(id)) return;
  // A registration whose table has died is dead weight: the id is free again.
  std::erase_if(soundResourceTableList, [id](const TableEntry& entry) { return entry.id == id; });
  soundResourceTableList.push_back({std::string(id), Engine::Ref<SoundResourceTable>(soundResourceTable)});
}

void GlobalSoundManager::RemoveSoundTable(std::string_view id) {
  std::erase_if(soundResourceTableList, [id](const TableEntry& entry) { return entry.id == id; });
}

SoundResourceTable* GlobalSoundManager::FindSoundTable(std::string_view id) const {
  for (const TableEntry& entry : soundResourceTableList) {
    if (entry.id == id) return entry.table.Get();
  }
  return nullptr;
}

std::shared_ptr<const Engine::AudioClip> GlobalSoundManager::GetSFXClip(std::string_view key) const {
  for (const TableEntry& entry : soundResourceTableList) {
    if (const SoundResourceTable* table = entry.table.Get()) {
      if (auto clip = table->GetSFXClip(key)) return clip;
    }
  }
  return nullptr;
}

std::shared_ptr<const Engine::AudioClip> GlobalSoundManager::GetBGMClip(std::string_view key) const {
  for (const TableEntry& entry : soundResourceTableList) {
    if (const SoundResourceTable* table = entry.table.Get()) {
      if (auto clip = table->GetBGMClip(key)) return clip;
    }
  }
  return nullptr;
}

// Prefers the first idle source. When none is idle, it gives up the non-looping one nearest its
// end, measured as a share of the clip: 0.4 s into a 0.5 s clip (0.8) is taken before 1 s into a 2
// s clip (0.5). Null means the pool is empty or the fallback source is gone.
Engine::AudioSource* GlobalSoundManager::FreeSfxSource() const {
  Engine::AudioSource* furthest = nullptr;
  float furthestProgress = -1.0f;
  for (const auto& ref : sfxSourceList) {
    Engine::AudioSource* source = ref.Get();
    if (!source) continue;
    if (!source->IsPlaying()) return source;
    if (source->Loop() || !source->Clip()) continue;
    const float length = source->Clip()->Length();
    // A clip without length counts as played through.
    const float progress = length > 0.0f ? source->Time() / length : 1.0f;
    if (progress > furthestProgress) {
      furthestProgress = progress;
      furthest = source;
    }
  }
  if (furthest) return furthest;
  // Reached when no busy source qualified, for example because they all loop. The first one is
  // then reused, even though that cuts off its loop.
  return sfxSourceList.empty() ? nullptr : sfxSourceList.front().Get();
}

Engine::AudioSource* GlobalSoundManager::PlaySFX(std::string_view key, float volume, float pitch, bool loop) {
  auto clip = GetSFXClip(key);
  if (!clip) return nullptr;
  Engine::AudioSource* source = FreeSfxSource();
  if (!source) return nullptr;
  source->SetPitch(pitch);
  source->SetLoop(loop);
  source->SetClip(std::move(clip));
  source->SetVolume(StoredVolumeSFX() * volume);
  source->Play();
  return source;
}

void GlobalSoundManager::PlaySFXOnce(std::string_view key) {
  for (const auto& ref : sfxSourceList) {
    const Engine::AudioSource* source = ref.Get();
    // The key is compared with the clip's own name, not looked up in the tables. A repeat at 0.1 s
    // of playback is dropped; at 0.3 s it plays.
    if (source && source->Clip() && source->Clip()->Name() == key && source->IsPlaying() &&
        source->Time() < OnceInterval) {
      return;
    }
  }
  PlaySFX(key, 1.0f, 1.0f, false);
}

void GlobalSoundManager::StopSFX(std::string_view key) {
  const auto clip = GetSFXClip(key);
  if (!clip) return;
  for (const auto& ref : sfxSourceList) {
    Engine::AudioSource* source = ref.Get();
    // Clips are matched by name, so a source holding another clip object of the same name is
    // stopped too.
    if (source && SameName(*source, *clip)) source->Stop();
  }
}

void GlobalSoundManager::StopAllSFX() {
  for (const auto& ref : sfxSourceList) {
    if (Engine::AudioSource* source = ref.Get()) {
      source->Stop();
      source->SetClip(nullptr);
    }
  }
}

bool GlobalSoundManager::IsPlayingSFX(std::string_view key) const {
  const auto clip = GetSFXClip(key);
  if (!clip) return false;
  return std::any_of(sfxSourceList.begin(), sfxSourceList.end(), [&clip](const auto& ref) {
    const Engine::AudioSource* source = ref.Get();
    return source && SameName(*source, *clip) && source->IsPlaying();
  });
}

void GlobalSoundManager::ChangeBGM(std::string_view key, bool isSmooth, bool isLoop, float volume) {
  auto clip = GetBGMClip(key);
  Engine::AudioSource* music = bgmSource.Get();
  if (!clip || (music && music->Clip() == clip)) {
    Engine::Log::Error("Bgm clip sound is null");
    return;
  }
  if (!music) {
    Backend();  // Reports the missing backend, once.
    return;
  }
  music->SetLoop(isLoop);
  // In a smooth change Update replaces this volume on its next run, so the argument lasts only
  // when the switch is immediate.
  music->SetVolume(volume);
  changeBgmClip = std::move(clip);
  if (!isSmooth) {
    // A fade still running would otherwise fade out and restart the music started here.
    isBgmChanging = false;
    music->SetClip(changeBgmClip);
    music->Play();
    return;
  }
  // A call during a running fade lands here too: the fade time starts over and the newer clip
  // replaces the parked one.
  startTime = GetClock().UnscaledTime();
  isBgmChanging = true;
}

void GlobalSoundManager::Update() {
  if (!isBgmChanging) return;
  Engine::AudioSource* music = bgmSource.Get();
  if (!music) {
    isBgmChanging = false;
    return;
  }
  // With changingSpeed 2, a frame 0.25 s after the start gives t = 0.5, and a stored volume of 0.8
  // is lowered to 0.4. The clamp below keeps a late frame from making the volume negative.
  const float t = static_cast<float>(GetClock().UnscaledTime() - startTime) * changingSpeed;
  const float stored = StoredVolumeBGM();
  music->SetVolume(stored * (1.0f - std::clamp(t, 0.0f, 1.0f)));
  // At exactly 1 the music is silent but not yet swapped; that follows on a later frame.
  if (t > 1.0f) {
    isBgmChanging = false;
    music->SetVolume(std::min(stored, maxVolumeBGM));
    if (!changeBgmClip) {
      Engine::Log::Error("changeBgmClip is null");
      return;
    }
    music->SetClip(changeBgmClip);
    music->Play();
  }
}

bool GlobalSoundManager::IsPlayingBGM(std::string_view key) const {
  const Engine::AudioSource* music = bgmSource.Get();
  // This is a substring match: "menu" finds a clip named "menu_loop", and an empty key matches any
  // playing clip.
  return music && music->Clip() && music->IsPlaying() && music->Clip()->Name().find(key) != std::string::npos;
}

void GlobalSoundManager::StopBGM() {
  if (Engine::AudioSource* music = bgmSource.Get()) {
    music->Stop();
    music->SetClip(nullptr);
  }
}

void GlobalSoundManager::OnAdsStartSound() {
  // Set on the sources directly, because ChangeBGMVolume would store the 0 and lose the volume
  // that OnAdsEndSound reads back.
  if (Engine::AudioSource* music = bgmSource.Get()) music->SetVolume(0.0f);
  for (const auto& ref : sfxSourceList) {
    if (Engine::AudioSource* source = ref.Get()) source->SetVolume(0.0f);
  }
}

void GlobalSoundManager::OnAdsEndSound() {
  ChangeBGMVolume(StoredVolumeBGM());
  ChangeSFXVolume(StoredVolumeSFX());
}

void GlobalSoundManager::ChangeBGMVolume(float volume) {
  if (Engine::PrefsStore* prefs = Prefs()) prefs->SetFloat(KeyVolumeBGM, volume);
  if (Engine::AudioSource* music = bgmSource.Get()) music->SetVolume(volume);
}

void GlobalSoundManager::ChangeSFXVolume(float volume) {
  if (Engine::PrefsStore* prefs = Prefs()) prefs->SetFloat(KeyVolumeSfx, volume);
  for (const auto& ref : sfxSourceList) {
    if (Engine::AudioSource* source = ref.Get()) source->SetVolume(volume);
  }
}

bool GlobalSoundManager::IsOnBGM() const { return StoredVolumeBGM() > 0.0f; }

bool GlobalSoundManager::IsOnSFX() const { return StoredVolumeSFX() > 0.0f; }

}  // namespace Tavrin::Manager
