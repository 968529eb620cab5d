#include "engine/ui/UiDrawList.h"

#include <cassert>

namespace Engine {

UiDrawCanvas& UiDrawList::AddCanvas() {
  if (canvasCount == canvases.size()) canvases.emplace_back();
  UiDrawCanvas& canvas = canvases[canvasCount++];
  canvas = UiDrawCanvas{};
  canvas.firstItem = static_cast<uint32_t>(itemCount);
  return canvas;
}

UiDrawItem& UiDrawList::AddItem() {
  assert(canvasCount > 0 && "UiDrawList::AddItem needs a canvas first");
  if (itemCount == items.size()) items.emplace_back();
  ++canvases[canvasCount - 1].itemCount;
  return items[itemCount++];
}

}  // namespace Engine
