#pragma once
// A sound world: headless audio backend, memory preference store, a clip library of clips made
// in code, and helpers to add the sound manager and sound tables.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClipLibrary.h"
#include "engine/audio/HeadlessAudioBackend.h"
#include "engine/prefs/MemoryPrefsStore.h"
#include "game/audio/GlobalSoundManager.h"
#include "game/audio/SoundResourceTable.h"
#include "tests/support/TestWorld.h"

namespace Tavrin::Testing {

/// Installs a service under its interface and hands back the concrete object.
template <typename Interface, typename Concrete, typename... Args>
Concrete& InstallService(Engine::Application& app, Args&&... args) {
  auto service = std::make_unique<Concrete>(std::forward<Args>(args)...);
  Concrete& installed = *service;
  app.Services().Set<Interface>(std::move(service));
  return installed;
}

class SoundFixture : public ::testing::Test {
 protected:
  static constexpr int32_t SampleRate = 8000;

  SoundFixture() {
    // Every clip is silence of a known length; the names are what the game looks at.
    for (const auto& [name, seconds] : std::vector<std::pair<std::string, float>>{
             {"Drop", 1.0f}, {"Long", 4.0f}, {"BGM", 3.0f}, {"Menu", 3.0f}, {"Get_Money", 0.5f}}) {
      library.Add(MakeClip(name, seconds));
    }
  }

  std::shared_ptr<const Engine::AudioClip> MakeClip(std::string name, float seconds) {
    const std::vector<int16_t> samples(static_cast<size_t>(seconds * SampleRate), 0);
    auto result = backend.CreateClip(std::move(name), samples, SampleRate, 1);
    EXPECT_TRUE(result) << result.error;
    return result.clip;
  }
  std::shared_ptr<const Engine::AudioClip> Clip(std::string_view name) const { return library.Find(name); }

  /// A sound manager; tune runs before it is first enabled.
  Manager::GlobalSoundManager& AddManager(const std::function<void(Manager::GlobalSoundManager&)>& tune = {}) {
    world.App().BeginConstruction();
    auto& manager = world.Create("Sound").AddComponent<Manager::GlobalSoundManager>();
    if (tune) tune(manager);
    world.App().EndConstruction();
    return manager;
  }

  /// A table registered under ids once it has run its Start (one frame).
  SoundResourceTable& AddTable(std::string name, std::vector<std::string> ids, std::vector<SoundResource> sfx,
                               std::vector<SoundResource> bgm = {}) {
    auto& table = world.Create(std::move(name)).AddComponent<SoundResourceTable>();
    table.soundFolderArray = std::move(ids);
    table.sfxResources = std::move(sfx);
    table.bgmResources = std::move(bgm);
    world.Step();
    return table;
  }
  /// The usual table: every clip of the library under its own name, for effects and music.
  SoundResourceTable& AddDefaultTable() {
    std::vector<SoundResource> all;
    for (const auto& clip : library.Clips()) all.push_back({clip->Name(), clip});
    return AddTable("Sounds", {"Main"}, all, all);
  }

  Engine::Testing::TestWorld world;
  Engine::MemoryPrefsStore& prefs = InstallService<Engine::PrefsStore, Engine::MemoryPrefsStore>(world.App());
  Engine::HeadlessAudioBackend& backend =
      InstallService<Engine::AudioBackend, Engine::HeadlessAudioBackend>(world.App(), world.App().GetClock());
  Engine::AudioClipLibrary library{backend};
};

}  // namespace Tavrin::Testing
