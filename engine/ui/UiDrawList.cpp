#include "engine/ui/UiDrawList.h"

#include <algorithm>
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
  if (itemCount == items.size()) {
    // Items are rewritten every frame, and any element's strings may land on any item as the UI
    // changes: they are made in batches with room in their strings, so a UI that grows by an
    // element now and then does not allocate in the frames it does.
    const size_t first = items.size();
    items.resize(first + std::max<size_t>(first / 2, MinItemBatch));
    for (size_t i = first; i < items.size(); ++i) {
      items[i].text.reserve(UiDrawItem::StringRoom);
      items[i].sprite.textureName.reserve(UiDrawItem::StringRoom);
    }
  }
  ++canvases[canvasCount - 1].itemCount;
  return items[itemCount++];
}

}  // namespace Engine
