// The portable stand-ins of CompatCharconv (used where the standard library lacks floating-point
// to_chars / from_chars) must write and read exactly what the standard library does.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>

#include "engine/core/CompatCharconv.h"

using namespace Engine::Compat;

namespace {

TEST(CompatCharconvTest, PortableFixedTextMatchesTheStandardLibrary) {
  // Where the standard library has floating-point to_chars, Compat's own ToCharsFixed is it.
#if !defined(__cpp_lib_to_chars)
  GTEST_SKIP() << "this standard library has no floating-point to_chars to compare with";
#endif
  const float floats[] = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          0.1f,
                          0.3f,
                          1.5f,
                          123456.7f,
                          8388607.5f,
                          16777216.0f,
                          1e-5f,
                          -2.5e-7f,
                          7.038531e-26f,
                          1e20f,
                          3.4028235e38f,
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::denorm_min()};
  for (const float value : floats) EXPECT_EQ(Portable::ToCharsFixed(value), ToCharsFixed(value)) << value;
  const double doubles[] = {0.1,
                            1.0 / 3.0,
                            1e16,
                            123456789.125,
                            1e-300,
                            std::numeric_limits<double>::max(),
                            std::numeric_limits<double>::denorm_min()};
  for (const double value : doubles) EXPECT_EQ(Portable::ToCharsFixed(value), ToCharsFixed(value)) << value;

  // Every exponent range, from random bit patterns.
  std::mt19937 random(12345);
  for (int i = 0; i < 20'000; ++i) {
    const float value = std::bit_cast<float>(static_cast<uint32_t>(random()));
    if (std::isfinite(value)) {
      ASSERT_EQ(Portable::ToCharsFixed(value), ToCharsFixed(value)) << value;
    }
    const uint64_t bits = (static_cast<uint64_t>(random()) << 32) | random();
    const double wide = std::bit_cast<double>(bits);
    if (std::isfinite(wide)) {
      ASSERT_EQ(Portable::ToCharsFixed(wide), ToCharsFixed(wide)) << wide;
    }
  }
}

TEST(CompatCharconvTest, PortableFromCharsTakesTheWholeTextsTheStandardLibraryTakes) {
  const char* texts[] = {"0",    "-0",      "1.5", "0.000001", "123456789012345678901234567890",
                         "1e10", "-2.5E-3", "",    "-",        ".",
                         "1.5x", " 1",      "+1",  "0x10",     "1e",
                         "abc",  "1e400"};
  for (const std::string_view text : texts) {
    double standard = -7.0;
    const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), standard);
    const bool standardOk = error == std::errc() && stop == text.data() + text.size();
    double portable = -7.0;
    EXPECT_EQ(Portable::FromChars(text, portable), standardOk) << "'" << text << "'";
    EXPECT_EQ(portable, standardOk ? standard : -7.0) << "'" << text << "'";
  }
}

}  // namespace
