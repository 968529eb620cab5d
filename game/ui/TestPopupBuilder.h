#pragma once
// Builder of the developer panel ("Test"). AddStagePopups adds it only in developer mode.
namespace Engine {
class RectTransform;
}

namespace Tavrin {

class PopupTest;

/// The panel: the player's and the production staff's values, and the shortcut buttons in two
/// columns.
PopupTest& BuildTestPopup(Engine::RectTransform& layerRoot);

}  // namespace Tavrin
