#pragma once
// Opens and closes the developer panel (key "Test") with F1, in developer mode (--dev) only; in a
// normal game the key does nothing.
#include "engine/core/Component.h"

namespace Tavrin {

class TestPanelHotkey : public Engine::Component {
 public:
  void Update() override;
};

}  // namespace Tavrin
