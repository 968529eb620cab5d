#pragma once
// Floating-point text conversions as std::to_chars / std::from_chars make them, for both
// toolchains: older libc++ (13, as Debian's emscripten ships) has them for integers only. Where
// the standard library has them they are used; elsewhere a portable version built on fmt
// (shortest round-trip digits) and strtod stands in. The portable one is built everywhere, so
// the desktop tests hold it to the standard library's results.
#include <string>
#include <string_view>

namespace Engine::Compat {

/// The shortest text in fixed notation (never an exponent) that reads back as value, exactly as
/// std::to_chars(first, last, value, std::chars_format::fixed) writes it. value must be finite.
std::string ToCharsFixed(float value);
std::string ToCharsFixed(double value);
/// The whole text as a double, as std::from_chars reads it (no leading blanks or '+', no hex);
/// false, value untouched, when text is not such a number.
bool FromChars(std::string_view text, double& value);

namespace Portable {
std::string ToCharsFixed(float value);
std::string ToCharsFixed(double value);
bool FromChars(std::string_view text, double& value);
}  // namespace Portable

}  // namespace Engine::Compat
