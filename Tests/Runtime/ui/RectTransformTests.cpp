// Rect transforms: the rectangle from anchors, anchored position, size delta and pivot, the
// local position kept at the pivot, the near-equality of the setters, the dimension messages
// (deepest first), the way plain-transform moves flow back, world-keeping re-parenting, the
// stored form and its former field name.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/gameobjects/TransformHierarchy.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/serialize/TypeTree.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/persistence/PersistentManagerTestFiles.h"
#include "Tests/Runtime/ui/UITestSupport.h"
#include "Tests/Support/StoredFieldSweep.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

namespace rect_transform_tests
{
using namespace ui_test_support;
using Strings = std::vector<std::string>;

// Compares each component by itself, so a failure names the one that is off, and with the few
// rounding steps EXPECT_FLOAT_EQ allows. The position is that of the corner relative to the pivot,
// and width or height may be negative.
void ExpectRect(const Rectf& rect, float x, float y, float width, float height)
{
    EXPECT_FLOAT_EQ(rect.x, x);
    EXPECT_FLOAT_EQ(rect.y, y);
    EXPECT_FLOAT_EQ(rect.width, width);
    EXPECT_FLOAT_EQ(rect.height, height);
}

// Fixture for the rect transform tests. The parent it makes has a size that differs in width and
// height, so mixed-up axes show in the results.
class RectTransformTest : public UITest
{
protected:
    // A root of 200 x 100 (anchors and pivot in the middle), its rectangle (-100, -50, 200, 100).
    GameObject& MakeParent(const char* name = "Parent")
    {
        GameObject& parent = MakeRect(name);
        RectOf(parent).SetSizeDelta(Vector2f{200, 100});
        return parent;
    }
};

TEST_F(RectTransformTest, ADefaultChildSitsInTheMiddleOfItsParent)
{
    GameObject& parent = MakeParent();
    GameObject& child = MakeRect("Child", &parent);
    UI::RectTransform& rect = RectOf(child);
    // The default size is 100 x 100 with both anchors in the middle, so the parent's 200 x 100 has
    // no part in it. Half the size on each side of the pivot gives -50.
    ExpectRect(rect.GetRect(), -50, -50, 100, 100);
    EXPECT_EQ(rect.GetLocalPosition(), Vector3f(0, 0, 0));
    // The child's pivot lies on the parent's origin, so the rectangle reads the same in both
    // spaces.
    ExpectRect(rect.CalculateRectInParentSpace(), -50, -50, 100, 100);
}

TEST_F(RectTransformTest, AnchorsAndPivotPlaceTheRectangleInTheParent)
{
    // The five inputs of a layout and the two results derived from them: the rectangle in the
    // child's own space and the local position in the parent's.
    struct Case
    {
        const char* name;
        Vector2f anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        Rectf rect;      // relative to the pivot
        Vector3f local;  // the pivot in the parent's space
    };
    // Size is anchor span plus size delta: margins of 10 give 200 - 20 by 100 - 20. The position
    // starts at the anchors: for the lower-left corner (-100, -50) + (10, 20) is (-90, -30), and
    // for the right edge 100 - 5 is 95. The rectangle starts at minus size times pivot, so a width
    // of 50 with pivot 1 starts at -50, and a width of -10 with pivot 0.5 at 5.
    const Case cases[] = {
        {"stretched", {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}, {-100, -50, 200, 100}, {0, 0, 0}},
        {"margins of 10", {0, 0}, {1, 1}, {0, 0}, {-20, -20}, {0.5f, 0.5f}, {-90, -40, 180, 80}, {0, 0, 0}},
        {"lower-left corner", {0, 0}, {0, 0}, {10, 20}, {30, 40}, {0, 0}, {0, 0, 30, 40}, {-90, -30, 0}},
        {"right edge, pivot right", {1, 0}, {1, 1}, {-5, 0}, {50, 0}, {1, 0.5f}, {-50, -50, 50, 100}, {95, 0, 0}},
        // The anchor span plus a negative size delta is not clamped.
        {"negative size", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-10, 20}, {0.5f, 0.5f}, {5, -10, -10, 20}, {0, 0, 0}},
    };
    GameObject& parent = MakeParent();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Each case gets a new child, so no value is carried over from the case before.
        GameObject& child = MakeRect(c.name, &parent);
        UI::RectTransform& rect = RectOf(child);
        rect.SetAnchorMin(c.anchorMin);
        rect.SetAnchorMax(c.anchorMax);
        rect.SetPivot(c.pivot);
        rect.SetSizeDelta(c.sizeDelta);
        rect.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rect.GetRect(), c.rect.x, c.rect.y, c.rect.width, c.rect.height);
        // The local position is not set anywhere here; the setters derive it from the anchors, the
        // pivot and the anchored position.
        EXPECT_EQ(rect.GetLocalPosition(), c.local);
    }
}

TEST_F(RectTransformTest, NearlyEqualValuesChangeNothingAndOneChangedComponentStoresBoth)
{
    GameObject& parent = MakeParent();
    AddRecorder(parent);
    UI::RectTransform& rect = RectOf(parent);
    // Making the parent and adding the recorder may have sent messages, which must not count
    // below.
    Messages().clear();

    // Both components differ from 0 by less than the tolerance, so the call stores nothing at all.
    rect.SetAnchoredPosition(Vector2f{5e-5f, 5e-5f});
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vector2f{0, 0}));
    EXPECT_TRUE(Messages().empty());

    // x differs enough to count, and then the whole vector is stored. The y of 5e-5 gets in with
    // it, although it was turned away when it came alone.
    rect.SetAnchoredPosition(Vector2f{1e-4f, 5e-5f});
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vector2f{1e-4f, 5e-5f}));
    // Moving changes no rectangle: no message.
    EXPECT_TRUE(Messages().empty());

    // Far from 0 the tolerance grows with the value.
    rect.SetSizeDelta(Vector2f{200000, 100});
    // Near 200000 neighbouring floats are about 0.016 apart, so 200000.1 is a different number. It
    // is ignored because of the tolerance and not because of rounding.
    rect.SetSizeDelta(Vector2f{200000.1f, 100});
    EXPECT_EQ(rect.GetSizeDelta(), (Vector2f{200000, 100}));
    // Around 1 a difference of 7e-5 still counts as equal and one of 1e-4 no longer does; the
    // limit lies between the two.
    EXPECT_TRUE(UI::NearlyEqualVector2(Vector2f{1, 1}, Vector2f{1.00007f, 1}));
    EXPECT_FALSE(UI::NearlyEqualVector2(Vector2f{1, 1}, Vector2f{1.0001f, 1}));
}

TEST_F(RectTransformTest, DimensionMessagesArriveDeepestFirstAndSkipUnchangedChildren)
{
    GameObject& root = MakeParent("Root");
    GameObject& stretched = MakeRect("Stretched", &root);
    // Anchors on opposite corners make this child take every change of the root's size.
    RectOf(stretched).SetAnchorMin(Vector2f{0, 0});
    RectOf(stretched).SetAnchorMax(Vector2f{1, 1});
    GameObject& grandchild = MakeRect("Grandchild", &stretched);
    RectOf(grandchild).SetAnchorMin(Vector2f{0, 0});
    // The anchors span the width only, so a change of width reaches this rectangle and a change of
    // height would not.
    RectOf(grandchild).SetAnchorMax(Vector2f{1, 0});
    GameObject& fixed = MakeRect("Fixed", &root);
    // Both anchors sit on the upper right corner, so the size comes from the size delta alone and
    // the child only moves with the corner.
    RectOf(fixed).SetAnchorMin(Vector2f{1, 1});
    RectOf(fixed).SetAnchorMax(Vector2f{1, 1});
    GameObject& belowFixed = MakeRect("BelowFixed", &fixed);
    for (GameObject* gameObject : {&root, &stretched, &grandchild, &fixed, &belowFixed})
        AddRecorder(*gameObject);
    // The anchor changes above have resized rectangles; only the messages of the next step are of
    // interest.
    Messages().clear();

    // Only the width changes, by 100, which reaches Stretched through its anchors and Grandchild
    // through Stretched.
    RectOf(root).SetSizeDelta(Vector2f{300, 100});
    // A parent hears of its change after its children, so a receiver finds the rectangles below it
    // already up to date. Fixed and BelowFixed kept their size and are left out.
    EXPECT_EQ(Messages(), (Strings{"Grandchild:OnRectTransformDimensionsChange",
                                   "Stretched:OnRectTransformDimensionsChange",
                                   "Root:OnRectTransformDimensionsChange"}));
    // The coincident-anchor child moved with the corner it hangs from; its own child did not.
    EXPECT_EQ(RectOf(fixed).GetLocalPosition(), Vector3f(150, 50, 0));
    EXPECT_EQ(RectOf(belowFixed).GetLocalPosition(), Vector3f(0, 0, 0));

    // Moving without resizing changes no rectangle.
    Messages().clear();
    RectOf(root).SetAnchoredPosition(Vector2f{40, 0});
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RectTransformTest, PlainTransformMovesFlowIntoTheAnchoredPositionButTurnsAndScalesDoNot)
{
    GameObject& parent = MakeParent();
    GameObject& child = MakeRect("Child", &parent);
    UI::RectTransform& rect = RectOf(child);
    rect.SetAnchoredPosition(Vector2f{10, 5});
    // With the anchors in the middle of the parent the local x and y are the anchored position, so
    // (13, 9) is taken over. The z of 2 has no counterpart there and stays in the local position.
    rect.SetLocalPosition(Vector3f(13, 9, 2));
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vector2f{13, 9}));
    EXPECT_EQ(rect.GetLocalPosition(), Vector3f(13, 9, 2));

    rect.SetLocalEulerAngles(Vector3f(0, 0, 30));
    rect.SetLocalScale(Vector3f(2, 2, 2));
    EXPECT_EQ(rect.GetAnchoredPosition(), (Vector2f{13, 9}));
    // The rectangle is measured in the transform's own space, so neither the turn nor the scale of
    // 2 shows in it.
    ExpectRect(rect.GetRect(), -50, -50, 100, 100);
}

TEST_F(RectTransformTest, UnderAPlainTransformTheAnchorsDoNothing)
{
    GameObject* holder = CreateGameObjectWithComponents("Holder", "Transform", nullptr);
    m_Roots.push_back(holder->GetInstanceID());
    GameObject& child = MakeRect("Child");
    // The child is about to hang below Holder, so Holder alone stays in the list of roots.
    m_Roots.pop_back();
    UI::RectTransform& rect = RectOf(child);
    rect.SetParent(GetHierarchyTransform(*holder), 0);
    rect.SetAnchorMin(Vector2f{0, 0});
    rect.SetAnchorMax(Vector2f{1, 1});
    rect.SetSizeDelta(Vector2f{40, 20});
    rect.SetAnchoredPosition(Vector2f{3, 4});
    // Stretching anchors would normally add the parent's size. A plain transform has no rectangle
    // to span, so the size is the size delta itself, and the pivot stands at the anchored
    // position.
    ExpectRect(rect.GetRect(), -20, -10, 40, 20);
    EXPECT_EQ(rect.GetLocalPosition(), Vector3f(3, 4, 0));
}

TEST_F(RectTransformTest, AWorldKeepingReparentKeepsTheSizeAndThePivotsWorldPosition)
{
    GameObject& from = MakeParent("From");
    GameObject& to = MakeRect("To");
    RectOf(to).SetSizeDelta(Vector2f{400, 300});
    RectOf(to).SetLocalPosition(Vector3f(50, -20, 0));
    // Scale, place and size of the new parent all differ from the old one's, so values that were
    // merely copied across would fail the checks below.
    RectOf(to).SetLocalScale(Vector3f(2, 2, 1));
    GameObject& child = MakeRect("Child", &from);
    UI::RectTransform& rect = RectOf(child);
    rect.SetAnchorMin(Vector2f{0, 0});
    rect.SetAnchorMax(Vector2f{1, 1});
    // The child stretches over 200 x 100 less the margins, so it is 180 x 90 before the move.
    rect.SetSizeDelta(Vector2f{-20, -10});
    rect.SetAnchoredPosition(Vector2f{7, 3});
    // Both are read before the move, since it rewrites the values they are derived from.
    const Vector3f worldPivot = rect.GetPosition();
    const Rectf before = rect.GetRect();

    // The checks that follow mean something only if the move took place, so a refusal ends the
    // test here.
    ASSERT_TRUE(rect.SetParent(&RectOf(to), kWorldPositionStays));
    // The anchors would stretch the child to the new parent's 400 x 300; the size delta has to be
    // changed to make up for it and keep 180 x 90.
    EXPECT_NEAR(rect.GetRect().width, before.width, 1e-3f);
    EXPECT_NEAR(rect.GetRect().height, before.height, 1e-3f);
    EXPECT_NEAR(rect.GetPosition().x, worldPivot.x, 1e-3f);
    EXPECT_NEAR(rect.GetPosition().y, worldPivot.y, 1e-3f);
    // The new parent is twice as large in the world: half the local size keeps the world size.
    EXPECT_NEAR(rect.GetLocalScale().x, 0.5f, 1e-6f);
}

TEST_F(RectTransformTest, RemovingARectTransformComponentAlertsTheHierarchy)
{
    GameObject& parent = MakeParent();
    GameObject& child = MakeRect("Child", &parent);
    AddRecorder(parent);
    AddRecorder(child);
    Messages().clear();
    // Called directly with the reason for removing a single component; the rect transform itself
    // is not destroyed, so it can be used again below.
    RectOf(parent).Deactivate(kWillDestroySingleComponentDeactivate);
    // The parent is told before the child here, the reverse of the order for dimension messages.
    EXPECT_EQ(Messages(), (Strings{"Parent:OnRectTransformRemoved", "Child:OnRectTransformRemoved"}));
    Messages().clear();
    // An ordinary deactivation leaves the rect transform in place, so the hierarchy has nothing to
    // be told.
    RectOf(parent).Deactivate(kNormalDeactivate);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(RectTransformTest, TheStoredFormFollowsTheTransformsFieldsWithFiveCompactVectors)
{
    GameObject& gameObject = MakeRect("Stored");
    TypeTree tree;
    BuildTypeTree(RectOf(gameObject), tree, 0);
    EXPECT_EQ(tree.m_Type, "RectTransform");
    Strings fields;
    for (const TypeTree& child : tree.m_Children)
        fields.emplace_back(child.m_Name.c_str());
    // The transform's own fields come first and the five vectors after them. The order is part of
    // the stored layout.
    EXPECT_EQ(fields, (Strings{"m_GameObject", "m_LocalRotation", "m_LocalPosition", "m_LocalScale", "m_Children",
                               "m_Father", "m_AnchorMin", "m_AnchorMax", "m_AnchoredPosition", "m_SizeDelta",
                               "m_Pivot"}));
    const TypeTree* pivot = TypeTree::FindChildByPath(tree, "m_Pivot");
    ASSERT_NE(pivot, nullptr);
    EXPECT_EQ(pivot->m_Type, "Vector2f");
    EXPECT_EQ(pivot->m_MetaFlag & 0x200000u, 0x200000u);
    // Two floats of 4 bytes each, with nothing added.
    EXPECT_EQ(pivot->m_ByteSize, 8);
}

TEST_F(RectTransformTest, ARectTransformAddedBesideASpriteRendererTakesItsSize)
{
    // Without a sprite the size is one unit.
    GameObject* gameObject = CreateGameObjectWithComponents("Sprite", "Transform", "SpriteRenderer", nullptr);
    m_Roots.push_back(gameObject->GetInstanceID());
    // The game object was made with a plain transform, and the rect transform is added to it later
    // by name, with the sprite renderer already there.
    ASSERT_NE(AddComponentByName(*gameObject, "RectTransform", nullptr), nullptr);
    // A rect transform otherwise starts at 100 x 100, so 1 x 1 shows that the size was taken from
    // the renderer.
    EXPECT_EQ(RectOf(*gameObject).GetSizeDelta(), (Vector2f{1, 1}));
}

// Adds a temporary folder and the path of the file written into it. The folder is a member, so it
// lasts until the fixture is destroyed, after the tear-down.
class RectTransformFileTest : public RectTransformTest
{
protected:
    void TearDown() override
    {
        // The file is released first, while its folder still exists. This also runs when an ASSERT
        // leaves the test body early.
        PersistentTests::ReleaseTestFile(m_Path);
        RectTransformTest::TearDown();
    }

    TemporaryFolder m_Folder;
    std::string m_Path;
};

TEST_F(RectTransformFileTest, DataWrittenUnderTheFormerNameLoadsIntoTheAnchoredPosition)
{
    using SerializedTools::Json;
    // Describes a field of two floats under the given name. The fields are spelled out because the
    // file carries its own description of the layout.
    auto vector2 = [](const char* name) {
        return Json{{"name", name},
                    {"type", "Vector2f"},
                    {"fields", Json::array({Json{{"name", "x"}, {"type", "float"}}, Json{{"name", "y"}, {"type", "float"}}})}};
    };
    // The same for three floats, used for the local position and scale.
    auto vector3 = [](const char* name) {
        return Json{{"name", name},
                    {"type", "Vector3f"},
                    {"fields", Json::array({Json{{"name", "x"}, {"type", "float"}}, Json{{"name", "y"}, {"type", "float"}},
                                            Json{{"name", "z"}, {"type", "float"}}})}};
    };
    // The layout matches the present one field by field except that m_Position stands where
    // m_AnchoredPosition does now. The object has local ID 1, which the lookup below asks for, and
    // its game object and father are null references.
    const Json description = {
        {"types",
         Json::array({Json{{"class", "RectTransform"},
                           {"classID", 224},
                           {"fields",
                            Json::array({Json{{"name", "m_GameObject"}, {"type", "PPtr<GameObject>"}},
                                         Json{{"name", "m_LocalRotation"},
                                              {"type", "Quaternionf"},
                                              {"fields", Json::array({Json{{"name", "x"}, {"type", "float"}},
                                                                      Json{{"name", "y"}, {"type", "float"}},
                                                                      Json{{"name", "z"}, {"type", "float"}},
                                                                      Json{{"name", "w"}, {"type", "float"}}})}},
                                         vector3("m_LocalPosition"), vector3("m_LocalScale"),
                                         Json{{"name", "m_Children"},
                                              {"type", "vector"},
                                              {"element", Json{{"type", "PPtr<Transform>"}}}},
                                         Json{{"name", "m_Father"}, {"type", "PPtr<Transform>"}},
                                         vector2("m_AnchorMin"), vector2("m_AnchorMax"), vector2("m_Position"),
                                         vector2("m_SizeDelta"), vector2("m_Pivot")})}}})},
        {"externals", Json::array()},
        {"objects",
         Json::array({Json{{"localID", 1},
                           {"class", "RectTransform"},
                           {"fields",
                            {{"m_GameObject", {{"m_FileID", 0}, {"m_PathID", 0}}},
                             {"m_LocalRotation", {{"x", 0}, {"y", 0}, {"z", 0}, {"w", 1}}},
                             {"m_LocalPosition", {{"x", 0}, {"y", 0}, {"z", 0}}},
                             {"m_LocalScale", {{"x", 1}, {"y", 1}, {"z", 1}}},
                             {"m_Children", Json::array()},
                             {"m_Father", {{"m_FileID", 0}, {"m_PathID", 0}}},
                             {"m_AnchorMin", {{"x", 0}, {"y", 0}}},
                             {"m_AnchorMax", {{"x", 1}, {"y", 1}}},
                             {"m_Position", {{"x", 12}, {"y", -7}}},
                             {"m_SizeDelta", {{"x", 30}, {"y", 40}}},
                             {"m_Pivot", {{"x", 0}, {"y", 1}}}}}}})}};
    m_Path = m_Folder / "rect.assets";
    std::string error;
    ASSERT_TRUE(SerializedTools::WriteSerializedFile(description, m_Path, error)) << error;
    // The path and local ID give an instance ID, and dereferencing it loads the object from the
    // file. The cast gives null for a missing object as well as for one of another class.
    auto* rect = dynamic_cast<UI::RectTransform*>(
        DereferencePPtr(GetPersistentManager().InstanceIDForPathAndLocalID(m_Path, 1)));
    ASSERT_NE(rect, nullptr);
    // The value was stored as m_Position, so (12, -7) can only arrive if the old name is matched
    // to the new field. The numbers differ from the defaults, so a field left unread would show.
    EXPECT_EQ(rect->GetAnchoredPosition(), (Vector2f{12, -7}));
    EXPECT_EQ(rect->GetAnchorMax(), (Vector2f{1, 1}));
    EXPECT_EQ(rect->GetSizeDelta(), (Vector2f{30, 40}));
    // The fields after the renamed one are checked too, which shows that reading went on in the
    // right place behind it.
    EXPECT_EQ(rect->GetPivot(), (Vector2f{0, 1}));
}
// A stored rect number that is no finite number takes a new rect transform's when it is read: the
// rectangle and the local position derived from it stay numbers. One so large that the pivot's
// place is no finite number (the largest float as the pivot) leaves the rect transform where it is.
TEST_F(RectTransformTest, StoredRectNumbersThatAreNotFiniteLeaveEveryNumberFinite)
{
    using namespace StoredSweep;
    // One component of each of the five vectors is spoiled at a time, x for some and y for others,
    // so both axes are covered.
    for (const char* path : {"m_AnchorMin.x", "m_AnchorMax.y", "m_AnchoredPosition.x", "m_SizeDelta.y", "m_Pivot.x"})
    {
        // NaN and infinity are not finite themselves. The largest float is finite, but sums and
        // products made from it can overflow.
        for (const HostileValue value : {HostileValue::NaN, HostileValue::PlusInfinity, HostileValue::PlusLargest})
        {
            SCOPED_TRACE(std::string(path) + " " + HostileValueName(value));
            StoredObject stored;
            StoredValue after;
            std::string error;
            // Gives a new rect transform the one bad value, wakes it and returns its stored form
            // afterwards, so the checks see what is left after the values were taken in.
            ASSERT_TRUE(WakeNewWithValue(UI::RectTransform::kClassID, path, value, stored, after, error)) << error;
            std::vector<FieldSite> afterSites;
            ListFieldSites(after, afterSites);
            // Every float is checked and not only the spoiled one, because a bad anchor or pivot
            // would spread into the local position derived from it.
            for (const FieldSite& field : afterSites)
            {
                if (field.kind != FieldKind::Float)
                    continue;
                float number = 0.0f;
                // The value is held as raw bytes; copying them into a float avoids reading through
                // a pointer of the wrong type or alignment.
                std::memcpy(&number, field.value->bytes.data(), 4);
                EXPECT_TRUE(IsFinite(number)) << field.path << " is " << number;
            }
        }
    }
}
} // namespace rect_transform_tests
