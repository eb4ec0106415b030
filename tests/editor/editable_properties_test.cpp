// Editable properties from each component's one reflection list: display names and order, the
// base provider's marked members, the reflecting provider of a target, combined bindings over a
// selection, setting by name, copying with and without notification, and the map-file texts.
#include <gtest/gtest.h>

#include <stdexcept>

#include "editor/property_binding.h"
#include "editor/property_provider.h"
#include "editor/go_property_provider.h"
#include "engine/object/component_registry.h"
#include "engine/object/game_object.h"
#include "engine/runtime/log.h"
#include "engine/render/renderer.h"
#include "modes/trigger_volume.h"
#include "actors/actor.h"
#include "modes/capture_point.h"
#include "support/engine_fixture.h"

namespace fp {
namespace {

// A component with map-editor marks on some of its members.
class Beacon : public MonoBehaviour, public IPropertyChangeNotify {
 public:
  // The order of these calls is not the display order. The base provider sorts by the number in
  // ShowInMapEditor and breaks ties by display name: label has 0, lightColour 1, and blinkRate and
  // range share 2, so "Blink Rate" comes before "Range".
  template <class V>
  void Reflect(V& v) {
    v("blinkRate", blinkRate, ShowInMapEditor{2});
    v("lightColour", lightColour, ShowInMapEditor{1}, DisplayName{"glow"});
    v("range", range, ShowInMapEditor{2}, Range{1, 50});
    v("secret", secret);  // not marked: not listed by the base provider
    v("label", label, ShowInMapEditor{0});
  }
  // Counting the calls lets the tests tell a silent copy from a notifying one, and one
  // notification from several.
  void OnPropertyChanged() override { ++changes; }
  float blinkRate = 1.5f;
  Color lightColour{1, 0, 0, 1};
  float range = 10.0f;
  int secret = 7;
  std::string label = "north";
  int changes = 0;
};

class EditablePropertiesTest : public test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ComponentRegistry::Register<Beacon>("Beacon");
    ComponentRegistry::Register<CapturePoint>("CapturePoint");
    ComponentRegistry::Register<PropertyProvider>("PropertyProvider");
    ComponentRegistry::Register<GoPropertyProvider>("GoPropertyProvider");
  }
  // The order of the bindings is kept, so comparing the result with a literal list checks the
  // sorting as well as the names.
  static std::vector<std::string> Names(const std::vector<PropertyBinding>& bindings) {
    std::vector<std::string> out;
    for (const PropertyBinding& b : bindings) out.push_back(b.name);
    return out;
  }
};

TEST_F(EditablePropertiesTest, DisplayNamesFromMemberNames) {
  struct Case {
    const char* member;
    const char* shown;
  };
  // A capital that follows a lower-case letter gets a space before it, and the first letter of a
  // word is raised, also after an existing space. A run of capitals is not split, so "URLPath"
  // stays whole, and an empty name gives an empty text.
  for (const Case& c : {Case{"captureRange", "Capture Range"}, Case{"applyToAllTypes", "Apply To All Types"}, Case{"name", "Name"},
                        Case{"spawn height", "Spawn Height"}, Case{"URLPath", "URLPath"}, Case{"x", "X"}, Case{"", ""}})
    EXPECT_EQ(PropertyBinding::DisplayName(c.member), c.shown) << c.member;
}

TEST_F(EditablePropertiesTest, BaseProviderListsTheMarkedMembersByOrderThenName) {
  GameObject* go = GameObject::Create("Beacon");
  Beacon* beacon = go->AddComponent<Beacon>();
  PropertyProvider* provider = go->AddComponent<PropertyProvider>();
  const std::vector<PropertyBinding>& bindings = provider->GetBindings();
  EXPECT_EQ(Names(bindings), (std::vector<std::string>{"Label", "Glow", "Blink Rate", "Range"}));
  // DisplayName replaces the shown name alone. The member name stays "lightColour", and SetValue
  // looks bindings up by member name.
  EXPECT_EQ(bindings[1].memberName, "lightColour");
  EXPECT_EQ(bindings[1].type, "Color");
  // Index 3 is "Range" in the sorted list. Its integer limits 1 and 50 come back as a pair of
  // floats.
  ASSERT_TRUE(bindings[3].range);
  EXPECT_EQ(*bindings[3].range, std::make_pair(1.0f, 50.0f));
  // The addresses are compared, not the contents: a second call must return the same vector, which
  // also keeps the reference taken above valid.
  EXPECT_EQ(&provider->GetBindings(), &bindings);  // collected once
  // The value travels as a double and is narrowed to the float member. One write gives one
  // notification.
  provider->SetValue("blinkRate", PropertyValue(3.0));
  EXPECT_FLOAT_EQ(beacon->blinkRate, 3.0f);
  EXPECT_EQ(beacon->changes, 1);
  LogCapture log;
  // An unmarked member has no binding, so the lookup by name fails with a logged error and the
  // member keeps its 7.
  provider->SetValue("secret", PropertyValue(int64_t{1}));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Unable to find property: secret"));
  EXPECT_EQ(beacon->secret, 7);
}

TEST_F(EditablePropertiesTest, CopyPropertiesWithAndWithoutNotification) {
  Beacon* a = GameObject::Create("A")->AddComponent<Beacon>();
  Beacon* b = GameObject::Create("B")->AddComponent<Beacon>();
  a->blinkRate = 4;
  a->lightColour = Color(0, 1, 0, 1);
  a->label = "south";
  a->secret = 1;
  // With false the four marked members are written without a call to OnPropertyChanged, so the
  // counter stays at 0.
  PropertyProvider::CopyProperties(*a, *b, false);
  EXPECT_FLOAT_EQ(b->blinkRate, 4);
  EXPECT_EQ(b->lightColour, Color(0, 1, 0, 1));
  EXPECT_EQ(b->label, "south");
  EXPECT_EQ(b->secret, 7);  // not an editable member
  EXPECT_EQ(b->changes, 0);
  a->range = 20;
  // Since the first copy just range differs, yet all four bindings are written and notified again.
  // The count of 4 shows that equal values are not skipped.
  PropertyProvider::CopyProperties(*a, *b, true);
  EXPECT_FLOAT_EQ(b->range, 20);
  EXPECT_EQ(b->changes, 4);  // once per copied binding
}

TEST_F(EditablePropertiesTest, ReflectingProviderAndCombinedBindingsOverASelection) {
  std::vector<CapturePoint*> points;
  std::vector<PropertyBinding> ranges;
  for (int i = 0; i < 3; ++i) {
    GameObject* go = GameObject::Create("Point " + std::to_string(i));
    points.push_back(go->AddComponent<CapturePoint>());
    GoPropertyProvider* p = go->AddComponent<GoPropertyProvider>();
    // The target has to be set before the first GetBindings call, because that call fixes the
    // list. The end of this test shows the refusals.
    p->SetTarget(points.back());
    const std::vector<PropertyBinding>& bindings = p->GetBindings();
    // This provider sorts by display name alone, whereas the base provider puts the order number
    // first.
    ASSERT_TRUE(std::is_sorted(bindings.begin(), bindings.end(),
                               [](const PropertyBinding& x, const PropertyBinding& y) { return x.name < y.name; }));
    // The copied binding still refers to its own component, so a later write through the copy
    // reaches that capture point.
    for (const PropertyBinding& b : bindings)
      if (b.memberName == "captureRange") ranges.push_back(b);
    EXPECT_NE(std::find(Names(bindings).begin(), Names(bindings).end(), "Name"), Names(bindings).end());
  }
  ASSERT_EQ(ranges.size(), 3u);
  // The combined name carries the number of bindings in brackets, here 3, while the member name
  // stays that of the parts.
  const PropertyBinding all = PropertyBinding::Combined(ranges);
  EXPECT_EQ(all.name, "Capture Range [3]");
  EXPECT_EQ(all.memberName, "captureRange");
  all.SetValue(PropertyValue(33.0));
  for (CapturePoint* p : points) EXPECT_FLOAT_EQ(p->captureRange, 33.0f);
  // The float member is read back as a double. 33 is exact in both types, so plain equality holds.
  EXPECT_EQ(std::get<double>(all.GetValue()), 33.0);
  EXPECT_EQ(all, all);
  EXPECT_FALSE(all == ranges[0]);
  PropertyBinding other = ranges[1];
  // Changing the type text of a copy is enough to make the list mixed, and ranges[1] itself stays
  // as it was.
  other.type = "int";
  // Both literals decay to const char* inside std::pair, so the two elements have one type despite
  // their different lengths, as the braced list requires.
  for (const auto& [list, fault] : {std::pair{std::vector<PropertyBinding>{ranges[0], other}, "All bindings must be same type"},
                                    std::pair{std::vector<PropertyBinding>{}, "At-least one binding is required"}}) {
    try {
      PropertyBinding::Combined(list);
      ADD_FAILURE() << fault;
    } catch (const std::invalid_argument& e) {
      // rfind with position 0 can match at the start alone, so this is a prefix test and the
      // message may go on after the fault text.
      EXPECT_EQ(std::string(e.what()).rfind(fault, 0), 0u) << e.what();
    }
  }
  // The object name is editable through its binding.
  GoPropertyProvider* p0 = points[0]->gameObject()->GetComponent<GoPropertyProvider>();
  p0->SetValue("name", PropertyValue(std::string("Harbour")));
  EXPECT_EQ(points[0]->gameObject()->name(), "Harbour");
  LogCapture log;
  p0->SetTarget(points[1]);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Target already set"));
  // Asking without a target logs an error and returns an empty list. That list still counts as
  // created, so the SetTarget below is refused too.
  GoPropertyProvider* lone = GameObject::Create("Lone")->AddComponent<GoPropertyProvider>();
  EXPECT_TRUE(lone->GetBindings().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Target not set"));
  lone->SetTarget(points[2]);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Bindings already created"));
}

TEST_F(EditablePropertiesTest, MapFileTextsOfValues) {
  CapturePoint* point = GameObject::Create("Point")->AddComponent<CapturePoint>();
  GoPropertyProvider* p = point->gameObject()->AddComponent<GoPropertyProvider>();
  p->SetTarget(point);
  // Returns a copy of the binding. An unknown member fails the test but still returns an empty
  // binding, so the lambda has a value on every path.
  auto binding = [&](const char* member) {
    for (const PropertyBinding& b : p->GetBindings())
      if (b.memberName == member) return b;
    ADD_FAILURE() << member;
    return PropertyBinding{};
  };
  const GoPropertyProvider::DeserializeContext context;
  const PropertyBinding owner = binding("defaultOwner");
  EXPECT_TRUE(GoPropertyProvider::Deserialize(owner, "Red", context));
  EXPECT_EQ(point->defaultOwner, SpawnPoint::Team::Red);
  EXPECT_EQ(GoPropertyProvider::Serialize(owner), "Red");
  // A refused text returns false and leaves the earlier value in place, as the next check confirms
  // with Red.
  EXPECT_FALSE(GoPropertyProvider::Deserialize(owner, "red", context));  // names are exact
  EXPECT_EQ(point->defaultOwner, SpawnPoint::Team::Red);
  const PropertyBinding range = binding("captureRange");
  // 12.5 has an exact binary form, so the text written back below is the same as the text read.
  EXPECT_TRUE(GoPropertyProvider::Deserialize(range, "12.5", context));
  EXPECT_FLOAT_EQ(point->captureRange, 12.5f);
  EXPECT_EQ(GoPropertyProvider::Serialize(range), "12.5");
  EXPECT_FALSE(GoPropertyProvider::Deserialize(range, "wide", context));
  EXPECT_FLOAT_EQ(point->captureRange, 12.5f);
  EXPECT_TRUE(GoPropertyProvider::Deserialize(binding("shortName"), "HARB", context));
  EXPECT_EQ(point->shortName, "HARB");
}

}  // namespace
}  // namespace fp
