#pragma once
// A swinging door on a doorway trigger volume. An agent walking through opens it; the player
// opens it only while steering (a player pushed through by physics does not). The door swings
// away from whoever comes through: "OpenInOut" for someone coming from the stock area, else
// "OpenOutIn", and closes the same way round when the first of them leaves.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Engine {
class Collider;
}

namespace Tavrin {

class AnimationPlayer;

class Door : public Engine::Component {
 public:
  static constexpr std::string_view OpenInOut = "OpenInOut";
  static constexpr std::string_view OpenOutIn = "OpenOutIn";
  static constexpr std::string_view CloseInOut = "CloseInOut";
  static constexpr std::string_view CloseOutIn = "CloseOutIn";

  Engine::Ref<AnimationPlayer> animationPlayer;  ///< Authored.

  bool IsOpen() const { return isOpen; }
  bool IsOnOffice() const { return isOnOffice; }

  void OnTriggerEnter(Engine::Collider& other) override;
  void OnTriggerExit(Engine::Collider& other) override;

 private:
  void OpenDoor(bool inOffice);
  void CloseDoor();
  void Play(std::string_view state);

  bool isOpen = false;
  bool isOnOffice = false;  ///< The opener came from the stock area.
};

}  // namespace Tavrin
