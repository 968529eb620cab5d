#pragma once
// Parameters handed to a popup when it opens. A popup keeps the parameter of its current opening
// and reads it through its own typed accessor (a null result means "not the kind I expect").
#include <cmath>
#include <string>
#include <string_view>

namespace Tavrin {

/// Marker base of every popup parameter.
class IPopupParamBase {
 public:
  virtual ~IPopupParamBase() = default;
};

namespace PopupParamDetail {
/// A show time that can be waited on: NaN (which would never elapse) and negatives become 0.
inline float SanitisedShowTime(float seconds) { return std::isnan(seconds) || seconds < 0.0f ? 0.0f : seconds; }
}  // namespace PopupParamDetail

/// A toast: the text and how long it stays after it has popped in.
class PopupToastaParam : public IPopupParamBase {
 public:
  PopupToastaParam(std::string_view contents_, float showTime_)
      : contents(contents_), showTime(PopupParamDetail::SanitisedShowTime(showTime_)) {}

  const std::string& Contents() const { return contents; }
  /// Seconds on screen after the pop-in. [>= 0]
  float ShowTime() const { return showTime; }

 private:
  std::string contents;
  float showTime;
};

/// A tutorial text: the text and its show time.
class PopupTutoParam : public IPopupParamBase {
 public:
  PopupTutoParam(std::string_view contents_, float showTime_)
      : contents(contents_), showTime(PopupParamDetail::SanitisedShowTime(showTime_)) {}

  const std::string& Contents() const { return contents; }
  /// Seconds. [>= 0]
  float ShowTime() const { return showTime; }

 private:
  std::string contents;
  float showTime;
};

}  // namespace Tavrin
