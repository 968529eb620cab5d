#pragma once
// The recipes of the game's sounds. Each returns its finished buffer.
#include <string>
#include <vector>

#include "tools/synth_sounds/Synth.h"

namespace Synth {

struct NamedSound {
  std::string name;  ///< File name without ".wav"; the game asks for the sound by this name.
  Buffer buffer;
};

/// The stage music: 8 bars at 128 beats a minute (15 s), seamless when looped.
Buffer MakeMusic();
Buffer MakeButtonClick();
Buffer MakeCoinGain();
Buffer MakeCoinSpend();
Buffer MakeDrop();
Buffer MakePurchase();
Buffer MakeSuccess();

std::vector<NamedSound> AllSounds();

}  // namespace Synth
