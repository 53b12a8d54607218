/*
 * Reads and writes a component's registered members by name, with JSON as the common form for
 * numbers, vectors and properties. One test checks values that go through, and the other checks
 * that a name or shape that does not fit is refused with false or no value.
 */
#include <gtest/gtest.h>

#include "engine/core/Component.h"
#include "engine/core/FieldAccess.h"
#include "engine/core/GameObject.h"
#include "tests/support/TestEngine.h"

namespace zv {

class FieldAccessProbe : public Component {
    ZV_COMPONENT(FieldAccessProbe, Component)
  public:
    float speed = 1.5f;
    int count = 3;
    Vector3 offset{1, 2, 3};
    float Size() const { return _size; }
    // Doubles what it is given, so a write that goes through the setter can be told from a plain
    // store: 5 comes back as 10.
    void SetSize(float s) { _size = s * 2.0f; }

  private:
    float _size = 0.0f;
};
ZV_REGISTER(FieldAccessProbe) {
    t.Field("speed", &FieldAccessProbe::speed)
        .Field("count", &FieldAccessProbe::count)
        .Field("offset", &FieldAccessProbe::offset)
        .Property("orthographic size", &FieldAccessProbe::Size, &FieldAccessProbe::SetSize);
}

namespace {

using FieldAccessTest = test::EngineTest;

TEST_F(FieldAccessTest, ReadsAndWritesRegisteredFieldsByName) {
    auto* p = GameObject::Create("Probe")->AddComponent<FieldAccessProbe>();
    EXPECT_EQ(FieldAccess::Get(*p, "speed"), Json(1.5f));
    // An int must stay an integer in JSON and not turn into 3.0.
    EXPECT_TRUE(FieldAccess::Get(*p, "count")->is_number_integer());
    EXPECT_EQ(FieldAccess::Get(*p, "offset"), Json::array({1.0f, 2.0f, 3.0f}));

    EXPECT_TRUE(FieldAccess::Set(*p, "speed", 4.0f));
    EXPECT_EQ(p->speed, 4.0f);
    // Whole numbers are accepted for the vector's float parts.
    EXPECT_TRUE(FieldAccess::Set(*p, "offset", Json::array({7, 8, 9})));
    EXPECT_EQ(p->offset, (Vector3{7, 8, 9}));
    EXPECT_TRUE(FieldAccess::Set(*p, "orthographic size", 5.0f));
    EXPECT_EQ(p->Size(), 10.0f);
    EXPECT_TRUE(FieldAccess::Has(*p, "count"));
}

TEST_F(FieldAccessTest, RefusesMissingFieldsAndWrongShapes) {
    auto* p = GameObject::Create("Probe")->AddComponent<FieldAccessProbe>();
    EXPECT_FALSE(FieldAccess::Get(*p, "nothing").has_value());
    EXPECT_FALSE(FieldAccess::Has(*p, "nothing"));
    EXPECT_FALSE(FieldAccess::Set(*p, "nothing", 1));
    // Text for a float and a single number for a vector are refused. The check on speed below
    // shows that a refused write leaves the old 1.5 in place.
    EXPECT_FALSE(FieldAccess::Set(*p, "speed", "fast"));
    EXPECT_FALSE(FieldAccess::Set(*p, "offset", 2.0f));
    EXPECT_EQ(p->speed, 1.5f);
}

}  // namespace
}  // namespace zv
