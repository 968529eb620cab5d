#pragma once
// A line of UTF-8 text placed in the element's rectangle by its alignment. Texts do not take
// touches unless asked to.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextAlignment.h"

namespace Engine {

class Text final : public Graphic {
 public:
  Text() : Graphic(false) {}
  explicit Text(std::string_view content, float fontSize_ = 40.0f)
      : Graphic(false), text(content), fontSize(fontSize_) {}

  const std::string& GetText() const { return text; }
  /// Assigns in place: the same or a shorter text does not allocate.
  void SetText(std::string_view value) { text.assign(value); }
  /// Glyph height, reference pixels. [> 0]
  float FontSize() const { return fontSize; }
  void SetFontSize(float value) { fontSize = value > 0.0f ? value : fontSize; }
  TextAlignment Alignment() const { return alignment; }
  void SetAlignment(TextAlignment value) { alignment = value; }
  bool Bold() const { return bold; }
  void SetBold(bool value) { bold = value; }

 private:
  std::string text;
  float fontSize = 40.0f;
  TextAlignment alignment = TextAlignment::MiddleCenter;
  bool bold = false;
};

}  // namespace Engine
