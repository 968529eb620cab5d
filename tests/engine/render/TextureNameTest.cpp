/*
 * Runs a table of accepted and refused names through GlTextureCache::IsSafeName, which is called
 * on the class and so needs no cache object.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "engine/render/GlTextureCache.h"

using namespace Engine;

namespace {

// Texture names come from content; only plain relative paths may reach the file system.
TEST(TextureNameTest, OnlyPlainRelativePathsAreLoaded) {
  struct Case {
    std::string_view name;
    bool safe;
  };
  // The last name is given its length explicitly; built from the literal alone, the view would end
  // at the zero byte and test just "a".
  const Case cases[] = {{"Icons/Coin", true},     {"Coin", true},           {"a/b/c", true},
                        {"", false},              {"/etc/passwd", false},   {"../secret", false},
                        {"Icons/../../x", false}, {"Icons/./Coin", false},  {"Icons//Coin", false},
                        {"Icons\\Coin", false},   {"Icons/", false},        {std::string_view("a\0b", 3), false}};
  for (const Case& c : cases) EXPECT_EQ(GlTextureCache::IsSafeName(c.name), c.safe) << c.name;
}

}  // namespace
