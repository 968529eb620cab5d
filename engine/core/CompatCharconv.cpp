#include "engine/core/CompatCharconv.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

namespace Engine::Compat {

namespace Portable {

namespace {

template <typename Number>
std::string Fixed(Number value) {
  // An integral value needs every digit of its integer part; of the texts that long, the exact
  // value is the closest, and that is the one to_chars picks.
  if (std::trunc(value) == value) return fmt::format("{:.0f}", value);
  // fmt's plain format is the shortest text that round-trips. A fractional value only takes an
  // exponent when it is tiny (d.ddde-XX): written out, the same digits follow the leading zeros.
  std::string shortest = fmt::format("{}", value);
  const size_t exponentAt = shortest.find('e');
  if (exponentAt == std::string::npos) return shortest;
  const bool negative = shortest.front() == '-';
  const int exponent = std::atoi(shortest.c_str() + exponentAt + 1);
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < exponentAt; ++i) {
    if (shortest[i] != '.') digits += shortest[i];
  }
  std::string text = negative ? "-0." : "0.";
  text.append(static_cast<size_t>(-exponent - 1), '0');
  return text + digits;
}

}  // namespace

std::string ToCharsFixed(float value) { return Fixed(value); }
std::string ToCharsFixed(double value) { return Fixed(value); }

bool FromChars(std::string_view text, double& value) {
  // strtod takes more than from_chars does: leading blanks, a '+', hexadecimal.
  if (text.empty() || text.front() == '+' || text.front() == ' ' || text.find_first_of("xX \t\n") != text.npos) {
    return false;
  }
  const std::string terminated(text);
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(terminated.c_str(), &end);
  if (end != terminated.c_str() + terminated.size()) return false;
  if (errno == ERANGE && std::isinf(parsed)) return false;  // Too large for a double.
  value = parsed;
  return true;
}

}  // namespace Portable

#if defined(__cpp_lib_to_chars)

namespace {

template <typename Number>
std::string StandardFixed(Number value) {
  // Longest fixed text: the smallest double denormal, about 330 characters.
  std::array<char, 512> text{};
  const auto written = std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return std::string(text.data(), written.ptr);
}

}  // namespace

std::string ToCharsFixed(float value) { return StandardFixed(value); }
std::string ToCharsFixed(double value) { return StandardFixed(value); }

bool FromChars(std::string_view text, double& value) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  return error == std::errc() && stop == end;
}

#else

std::string ToCharsFixed(float value) { return Portable::ToCharsFixed(value); }
std::string ToCharsFixed(double value) { return Portable::ToCharsFixed(value); }
bool FromChars(std::string_view text, double& value) { return Portable::FromChars(text, value); }

#endif

}  // namespace Engine::Compat
