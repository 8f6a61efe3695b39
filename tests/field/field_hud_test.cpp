#include "field/field_hud.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

#include "core/variables.h"
#include "render/screen_quad.h"
#include "support/game_fixture.h"

namespace pelmora {
namespace {

class FieldHudTest : public testing::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    BuildFieldHudQuads();
  }

  // The digits the recorded quads show, in drawing order, from draw `first` on:
  // each digit quad's left edge lies at u = digit / 16.
  std::string DigitsDrawn(size_t first, size_t count) {
    std::string digits;
    for (size_t i = first; i < first + count; ++i) {
      ScreenVertex corner;
      std::memcpy(&corner, Device().draws.at(i).vertices.data(), sizeof corner);
      digits += static_cast<char>('0' + std::lround(corner.u * 16));
    }
    return digits;
  }
};

// The plate and the day glyph come first, then the day's two digits, counter A's
// six, counter B's icon and sign, and its two digits.
TEST_F(FieldHudTest, CountersShowTheirLastDigitsAndNegativeOnesTheirSize) {
  struct Case {
    const char* what;
    int32_t day, weight, casts;
    const char* day2;
    const char* weight6;
    const char* casts2;
  };
  const Case cases[] = {
      {"leading zeros", 3, 1234, 7, "03", "001234", "07"},
      {"values too long are cut to their last digits", 111, 1234567, 105, "11", "234567", "05"},
      {"counters below zero show their size", -7, -123, -45, "07", "000123", "45"},
      {"the lowest int", INT_MIN, INT_MIN, INT_MIN, "48", "483648", "48"},
  };
  for (const Case& c : cases) {
    g_sVars[kSysVarDay] = c.day;
    g_sVars[kSysVarCaughtWeight] = c.weight;
    g_sVars[kSysVarCastsLeft] = c.casts;
    Device().draws.clear();
    DrawFieldHud();
    ASSERT_EQ(Device().draws.size(), 14u) << c.what;
    EXPECT_EQ(DigitsDrawn(2, 2), c.day2) << c.what;
    EXPECT_EQ(DigitsDrawn(4, 6), c.weight6) << c.what;
    EXPECT_EQ(DigitsDrawn(12, 2), c.casts2) << c.what;
  }
}

}  // namespace
}  // namespace pelmora
