// Asset ids and the texts of edited property values.
#include <gtest/gtest.h>

#include <unordered_set>

#include "editor/asset_id.h"
#include "editor/value_serializers.h"

namespace fp {
namespace {

// Pins the text forms of asset ids and property values, which are plain conversions with no scene
// or shared state behind them. Unreadable text is refused in two ways: the bool, int and float
// readers return no value, while the colour and vector readers throw, so callers must handle both.
TEST(AssetIds, EmptyTextIsAValueAbsentTextIsNot) {
  EXPECT_FALSE(AssetId::empty.HasValue());
  EXPECT_TRUE(AssetId{""}.HasValue());
  EXPECT_TRUE(AssetId{"b1e5c0de"}.HasValue());
  EXPECT_EQ(AssetId{"abc"}, AssetId{"abc"});
  EXPECT_NE(AssetId{"abc"}, AssetId{"ABC"});  // compared exactly
  EXPECT_NE(AssetId{""}, AssetId::empty);
  // The repeated "a" collapses, while the empty text and the absent id stay apart, which leaves 3
  // entries. Hashing has to agree with equality for this.
  std::unordered_set<AssetId> set{AssetId{"a"}, AssetId{"a"}, AssetId{""}, AssetId::empty};
  EXPECT_EQ(set.size(), 3u);
}

TEST(ValueTexts, BoolIntAndNumbers) {
  struct BoolCase {
    const char* text;
    std::optional<bool> value;
  };
  for (const BoolCase& c : {BoolCase{" tRuE ", true}, BoolCase{"False", false}, BoolCase{"\tFALSE\n", false},
                            BoolCase{"yes", std::nullopt}, BoolCase{"1", std::nullopt}, BoolCase{"", std::nullopt}})
    EXPECT_EQ(BoolSerializer::Deserialize(c.text), c.value) << c.text;
  EXPECT_EQ(BoolSerializer::Serialize(true), "True");
  EXPECT_EQ(BoolSerializer::Serialize(false), "False");

  EXPECT_EQ(IntSerializer::Deserialize("-42"), -42);
  EXPECT_EQ(IntSerializer::Deserialize("1.5"), std::nullopt);
  // Too large for a 32-bit int, so it is refused and not wrapped or clamped.
  EXPECT_EQ(IntSerializer::Deserialize("99999999999"), std::nullopt);
  EXPECT_EQ(IntSerializer::Serialize(-7), "-7");

  // Compared exactly, so the text must carry enough digits to restore every bit, even for the
  // largest float.
  for (float f : {0.1f, -3.25f, 1e-7f, 3.4028235e38f, 0.0f}) EXPECT_EQ(FloatSerializer::Deserialize(FloatSerializer::Serialize(f)), f);
  EXPECT_EQ(FloatSerializer::Serialize(0.5f), "0.5");
  EXPECT_EQ(FloatSerializer::Deserialize("0,5"), std::nullopt);  // a point, on every machine
  EXPECT_EQ(DoubleSerializer::Deserialize(DoubleSerializer::Serialize(0.1)), 0.1);
  EXPECT_EQ(StringSerializer::Deserialize(""), std::string());
}

TEST(ValueTexts, ColourReadsClampedAndWritesUnclamped) {
  const std::string text = ColorSerializer::Serialize(Color(1.5f, -0.25f, 0.5f, 1.0f));
  EXPECT_EQ(text, "{\"r\":1.5,\"g\":-0.25,\"b\":0.5,\"a\":1}");
  // Reading limits each channel to 0 to 1, so 1.5 returns as 1 and -0.25 as 0: a round trip can
  // change a colour.
  const std::optional<Color> c = ColorSerializer::Deserialize(text);
  ASSERT_TRUE(c);
  EXPECT_FLOAT_EQ(c->r, 1.0f);
  EXPECT_FLOAT_EQ(c->g, 0.0f);
  EXPECT_FLOAT_EQ(c->b, 0.5f);
  EXPECT_THROW(ColorSerializer::Deserialize("red"), std::exception);
  const std::optional<Vector3> v = Vector3Serializer::Deserialize(Vector3Serializer::Serialize(Vector3(1, -2, 3.5f)));
  ASSERT_TRUE(v);
  EXPECT_FLOAT_EQ(v->z, 3.5f);
  EXPECT_THROW(Vector3Serializer::Deserialize("[1,2,3]"), std::exception);
}

}  // namespace
}  // namespace fp
