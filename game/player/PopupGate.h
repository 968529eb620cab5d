#pragma once
// Whether an open popup holds the player still: any popup other than the tutorial text.

namespace Tavrin {

/// True when a popup is open and "TutoText" is not among the open ones. False when the scene has
/// no popup controller.
bool IsBlockedByPopup();

}  // namespace Tavrin
