/*
 * Exercises the parent and child links of Transform: reparenting, sibling order, path lookup,
 * repair, change notification and activation. The fixture tests build a small tree with Root and
 * MakeTransform, change it, then compare both ends of the links. Where messages matter, Listen is
 * attached first and Messages() is cleared once the set-up is done, so the exact list compared
 * belongs to the step under test. The fixture's m_Roots has to match the tree: a transform that
 * gained a parent is taken out, and one that lost it goes back in through Keep. The last but one
 * test uses the child array alone, without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Tests/Runtime/core/transform/TransformTestSupport.h"
#include "Tests/Support/ConsoleCapture.h"

using namespace TransformTestSupport;
using Names = std::vector<std::string>;

namespace
{
// Goes through the parent's own list by index, so one comparison checks membership, sibling order
// and the absence of duplicates. It reads only the parent's side; the child's link back needs its
// own GetParent check.
Names ChildNames(Transform& parent)
{
    Names names;
    for (int i = 0; i < parent.GetChildrenCount(); ++i)
        names.push_back(parent.GetChild(i).GetName());
    return names;
}

// Attach this before clearing Messages(), so that nothing sent during the set-up counts as a
// result.
void Listen(Transform& transform)
{
    GameObject& gameObject = *transform.GetGameObject();
    gameObject.AddComponentInternal(CreateObjectOfType<HierarchyListener>());
}

// For values that went through a parent's rotation, scale or their inverse, where rounding rules
// out exact equality. Local values that should stay untouched are compared with EXPECT_EQ instead.
bool NearInHierarchy(const Vector3f& a, const Vector3f& b)
{
    return CompareApproximately(a, b, 1e-4f);
}

class TransformHierarchy : public HierarchyTest
{
protected:
    // Roots are held in creation order, which the tests rely on when they shrink or erase m_Roots
    // by position.
    Transform& Root(const char* name) { return Keep(MakeTransform(name)); }
};
}

TEST_F(TransformHierarchy, ReparentingMovesTheEntryToTheEndOfTheNewParent)
{
    Transform& oldParent = Root("old");
    Transform& newParent = Root("new");
    Transform& a = MakeTransform("a", &oldParent);
    MakeTransform("b", &oldParent);
    MakeTransform("c", &oldParent);
    MakeTransform("x", &newParent);

    // "a" was first under the old parent but is appended behind "x": reparenting doesn't carry the
    // sibling index over.
    EXPECT_TRUE(a.SetParent(&newParent, kWorldPositionStays));
    EXPECT_EQ(ChildNames(oldParent), (Names{"b", "c"}));
    EXPECT_EQ(ChildNames(newParent), (Names{"x", "a"}));
    EXPECT_EQ(a.GetParent(), &newParent);
    EXPECT_EQ(a.GetDepth(), 1);
    EXPECT_EQ(&a.GetRoot(), &newParent);
}

TEST_F(TransformHierarchy, ParentIntoOwnSubtreeFailsSilently)
{
    Transform& root = Root("root");
    Transform& child = MakeTransform("child", &root);
    Transform& grandchild = MakeTransform("grandchild", &child);
    Listen(child);
    Messages().clear();

    ConsoleCapture console;
    // Either call would close a loop of parents. The direct self-parent is tried as well, because
    // it is the shortest such loop.
    EXPECT_FALSE(child.SetParent(&grandchild, kWorldPositionStays));
    EXPECT_FALSE(child.SetParent(&child, kWorldPositionStays));
    // The false result is the only sign of this refusal, unlike the one during deactivation, which
    // logs an error.
    EXPECT_EQ(console.Text(), "");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(child.GetParent(), &root);
    EXPECT_EQ(ChildNames(child), (Names{"grandchild"}));
    EXPECT_TRUE(grandchild.IsChildOf(root));
    EXPECT_FALSE(root.IsChildOf(grandchild));
}

TEST_F(TransformHierarchy, ReparentingSendsItsMessagesInOrder)
{
    Transform& oldParent = Root("old");
    Transform& newParent = Root("new");
    Transform& moving = MakeTransform("moving", &oldParent);
    Transform& below = MakeTransform("below", &moving);
    for (Transform* t : {&oldParent, &newParent, &moving, &below})
        Listen(*t);
    Messages().clear();

    ASSERT_TRUE(moving.SetParent(&newParent, kWorldPositionStays));
    // The "before" messages for the whole subtree come first, while the later pairs go transform
    // by transform, parent before child; the old parent hears of its children ahead of the new
    // one. The masks are sums of bits: 289 is 256 + 32 + 1, so "below" gets the 32 of "moving" and
    // two bits more.
    EXPECT_EQ(Messages(), (Names{
                              "OnBeforeTransformParentChanged:moving",
                              "OnBeforeTransformParentChanged:below",
                              "OnTransformChanged:moving:32",
                              "OnTransformParentChanged:moving",
                              "OnTransformChanged:below:289",
                              "OnTransformParentChanged:below",
                              "OnTransformChildrenChanged:old",
                              "OnTransformChildrenChanged:new",
                          }));

    Messages().clear();
    ASSERT_TRUE(moving.SetParent(&oldParent, kLinksOnly));
    EXPECT_TRUE(Messages().empty()) << "changing only the links sends nothing";
}

TEST_F(TransformHierarchy, ReparentingKeepsWorldOrLocalValues)
{
    Transform& parent = Root("parent");
    parent.SetLocalPosition(Vector3f(0, 5, 0));
    parent.SetLocalEulerAngles(Vector3f(0, 90, 0));
    parent.SetLocalScale(Vector3f(2, 2, 2));
    Transform& keepWorld = Root("keepWorld");
    Transform& keepLocal = Root("keepLocal");
    for (Transform* t : {&keepWorld, &keepLocal})
    {
        t->SetLocalPosition(Vector3f(1, 2, 3));
        t->SetLocalScale(Vector3f(4, 4, 4));
    }

    keepWorld.SetParent(&parent, kWorldPositionStays);
    keepLocal.SetParent(&parent, kLocalPositionStays);
    // Both moved transforms now belong to "parent", the first root created, so only that entry may
    // stay.
    m_Roots.resize(1);

    EXPECT_TRUE(NearInHierarchy(keepWorld.GetPosition(), Vector3f(1, 2, 3)));
    EXPECT_TRUE(CompareApproximately(keepWorld.GetRotation(), Quaternionf::Identity(), 1e-5f));
    EXPECT_TRUE(NearInHierarchy(keepWorld.GetWorldScaleLossy(), Vector3f(4, 4, 4)));
    // The world scale of 4 under a parent scaled by 2 needs a local scale of 4 / 2 = 2.
    EXPECT_TRUE(NearInHierarchy(keepWorld.GetLocalScale(), Vector3f(2, 2, 2)));

    EXPECT_EQ(keepLocal.GetLocalPosition(), Vector3f(1, 2, 3));
    // The local (1, 2, 3) is scaled by 2 to (2, 4, 6), turned 90 degrees about y to (6, 4, -2),
    // then moved by the parent's (0, 5, 0), which gives (6, 9, -2).
    EXPECT_TRUE(NearInHierarchy(keepLocal.GetPosition(), Vector3f(0, 5, 0) + Vector3f(6, 4, -2)));
    EXPECT_TRUE(NearInHierarchy(keepLocal.GetWorldScaleLossy(), Vector3f(8, 8, 8)));

    ASSERT_TRUE(keepWorld.SetParent(nullptr, kWorldPositionStays));
    // Without a parent again, it is no longer reached through "parent" and has to be held as a
    // root of its own.
    Keep(keepWorld);
    EXPECT_TRUE(NearInHierarchy(keepWorld.GetLocalPosition(), Vector3f(1, 2, 3)));
    EXPECT_TRUE(NearInHierarchy(keepWorld.GetLocalScale(), Vector3f(4, 4, 4)));
    EXPECT_EQ(ChildNames(parent), (Names{"keepLocal"}));
}

// Under a parent that flattens an axis no local scale gives the world scale back: the child keeps
// the scale it had rather than the all-zero inverse, which would flatten it for good, and shows it
// again once the parent's scale returns.
TEST_F(TransformHierarchy, ReparentingKeepingTheWorldUnderAFlatParentKeepsTheLocalScale)
{
    Transform& flat = Root("flat");
    flat.SetLocalScale(Vector3f(0, 1, 1));
    Transform& moving = Root("moving");
    moving.SetLocalPosition(Vector3f(1, 2, 3));
    moving.SetLocalScale(Vector3f(2, 3, 4));

    ASSERT_TRUE(moving.SetParent(&flat, kWorldPositionStays));
    m_Roots.resize(1);
    EXPECT_EQ(moving.GetLocalScale(), Vector3f(2, 3, 4));
    // With the local scale kept, the world scale is the product per axis: 0 * 2, 1 * 3, 1 * 4. The
    // x position collapses to 0 in the same way, so the world position can't be kept on that axis.
    EXPECT_TRUE(NearInHierarchy(moving.GetWorldScaleLossy(), Vector3f(0, 3, 4)));
    EXPECT_TRUE(NearInHierarchy(moving.GetPosition(), Vector3f(0, 2, 3)));

    flat.SetLocalScale(Vector3f(1, 1, 1));
    EXPECT_TRUE(NearInHierarchy(moving.GetWorldScaleLossy(), Vector3f(2, 3, 4)));
}

TEST_F(TransformHierarchy, AwakeAndResetNotify)
{
    Transform& root = Root("root");
    Listen(root);
    // Flushes changes still pending from the set-up, which could otherwise appear among the
    // messages compared below.
    root.SendPendingTransformChanged();
    Messages().clear();

    root.AwakeFromLoad(kAwakeLoadedFromDisk);
    EXPECT_TRUE(Messages().empty()) << "loaded from disk: the caches are cleared, nothing is sent";
    EXPECT_FALSE(root.IsCacheValid());
    root.AwakeFromLoad(kAwakeDefault);
    root.SetLocalPosition(Vector3f(3, 0, 0));
    root.Reset();
    // One message per call: the default awake, the position change and the reset. 11 is 8 + 2 + 1,
    // and the awake's 75 is the same bits plus 64.
    EXPECT_EQ(Messages(), (Names{"OnTransformChanged:root:75", "OnTransformChanged:root:1",
                                 "OnTransformChanged:root:11"}));
    EXPECT_EQ(root.GetLocalPosition(), Vector3f(0, 0, 0));
}

TEST_F(TransformHierarchy, ReparentingDuringActivationIsRefused)
{
    Transform& parent = Root("parent");
    Transform& child = MakeTransform("child", &parent);
    Transform& other = Root("other");
    TestBehaviour& behaviour = *CreateObjectOfType<TestBehaviour>();
    child.GetGameObject()->AddComponentInternal(&behaviour);
    bool refused = false;
    // The attempt has to run inside the callback, since the refusal holds only while the
    // deactivation is under way. As "refused" starts false, the check below also fails if the
    // callback doesn't run.
    behaviour.onDeactivate = [&](TestBehaviour&) { refused = !child.SetParent(&other, kWorldPositionStays); };

    ConsoleCapture console;
    parent.GetGameObject()->Deactivate(kNormalDeactivate);
    EXPECT_TRUE(refused);
    EXPECT_NE(console.Text().find("Cannot change GameObject hierarchy while activating or deactivating the parent."),
              std::string::npos);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(other.GetChildrenCount(), 0);
}

TEST_F(TransformHierarchy, SiblingOrderAndRemoval)
{
    Transform& parent = Root("parent");
    Transform& a = MakeTransform("a", &parent);
    Transform& b = MakeTransform("b", &parent);
    Transform& c = MakeTransform("c", &parent);
    Listen(a);
    Messages().clear();

    a.SetAsFirstSibling();
    EXPECT_TRUE(Messages().empty()) << "already first";
    c.SetAsFirstSibling();
    EXPECT_EQ(ChildNames(parent), (Names{"c", "a", "b"}));
    EXPECT_EQ(parent.FindChild(b), 2);

    // Takes only the parent's entry away, leaving the two ends of the link in disagreement for a
    // moment.
    b.RemoveFromParent(false);
    EXPECT_EQ(ChildNames(parent), (Names{"c", "a"}));
    EXPECT_EQ(b.GetParent(), &parent) << "the link stays for the destruction that follows";
    // "parent" no longer lists "b", so destroying the parent's hierarchy would not reach it.
    DestroyHierarchy(*b.GetGameObject());
}

TEST_F(TransformHierarchy, RelativePaths)
{
    Transform& root = Root("root");
    MakeTransform("a", &root);
    Transform& secondA = MakeTransform("a", &root);
    Transform& b = MakeTransform("b", &secondA);
    MakeTransform("ab", &root);

    struct Case
    {
        const char* path;
        Transform* expected;
    };
    // Two siblings are named "a" and only the second has a "b", so "a/b" must go on searching
    // after the first "a" fails. "ab" catches a match on part of a name. ".." climbs one level and
    // gives null above a root, and a bare "b" fails because only direct children are tried.
    const Case cases[] = {
        {"", &root},     {"a/b", &b},      {"a/b/..", &secondA}, {"a/b/../..", &root},
        {"..", nullptr}, {"../a", nullptr}, {"a/c", nullptr},      {"b", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(root.FindRelativeTransformWithPath(c.path), c.expected) << c.path;
}

TEST_F(TransformHierarchy, AbsolutePathsSeeActiveRootsOnly)
{
    Transform& holder = Root("holder");
    Transform& nestedTarget = MakeTransform("PathTarget", &holder);
    Transform& inactiveTarget = Root("PathTarget");
    inactiveTarget.GetGameObject()->Deactivate(kNormalDeactivate);

    // Two transforms bear the name, but one is not a root and the other is inactive. Adding an
    // active root of that name below makes the same path succeed.
    EXPECT_EQ(FindGameObjectByPath("/PathTarget"), nullptr);
    EXPECT_EQ(FindGameObjectByPath("holder/PathTarget"), &nestedTarget);
    EXPECT_EQ(FindGameObjectByPath("/holder/PathTarget"), &nestedTarget);

    Transform& activeTarget = Root("PathTarget");
    EXPECT_EQ(FindGameObjectByPath("/PathTarget"), &activeTarget);
    EXPECT_EQ(FindGameObjectByPath("/"), nullptr);
}

TEST_F(TransformHierarchy, ConsistencyRepairAfterLoading)
{
    Transform& parent = Root("parent");
    Transform& child = MakeTransform("child", &parent);
    Transform& stray = Root("stray");
    // Written straight into the list, so the other end isn't updated: the list becomes child,
    // child, stray, child, followed by the missing entry, while "stray" still has no parent.
    parent.GetChildrenInternal().PushBack(&child);
    parent.GetChildrenInternal().PushBack(&stray);
    parent.GetChildrenInternal().PushBack(&child);
    TransformChildArray::Entry missing;
    missing.SetInstanceID(-999999);
    parent.GetChildrenInternal().PushBack(missing);
    // Notifying before the repair passes over the entry that cannot be loaded.
    parent.SetLocalScale(Vector3f(1, std::nanf(""), 1));

    ConsoleCapture console;
    parent.CheckConsistency();
    const std::string text = console.Text();
    // The NaN on the y axis becomes 0, and the finite axes keep their values.
    EXPECT_EQ(parent.GetLocalScale(), Vector3f(1, 0, 1));
    EXPECT_EQ(ChildNames(parent), (Names{"child"}));
    size_t first = text.find("linked multiple times to parent");
    EXPECT_NE(first, std::string::npos);
    // "child" stands in the list three times, so two entries are surplus, yet only one line is
    // logged.
    EXPECT_EQ(text.find("linked multiple times to parent", first + 1), std::string::npos) << "logged once";
    EXPECT_NE(text.find("CheckConsistency: Transform child has another parent"), std::string::npos);
    EXPECT_NE(text.find("CheckConsistency: Transform child can't be loaded"), std::string::npos);
}

TEST_F(TransformHierarchy, PendingChangesNotifyOncePerTopmostTransform)
{
    Transform& root = Root("root");
    Transform& a = MakeTransform("a", &root);
    Transform& a1 = MakeTransform("a1", &a);
    Transform& b = MakeTransform("b", &root);
    for (Transform* t : {&root, &a, &a1, &b})
        Listen(*t);
    root.SendPendingTransformChanged();
    Messages().clear();

    // A step of 5e-6 counts as no change, so it records nothing to send.
    a.SetLocalPositionWithoutNotification(a.GetLocalPosition() + Vector3f(5e-6f, 0, 0));
    EXPECT_EQ(a.GetPendingChangeMask(), 0u) << "below the threshold";

    a.SetLocalPositionWithoutNotification(Vector3f(1, 0, 0));
    a1.SetLocalScaleWithoutNotification(Vector3f(3, 3, 3));
    EXPECT_TRUE(Messages().empty());
    root.SendPendingTransformChanged();
    // One pass from the root sends one message per affected transform: "a1" gets its own scale bit
    // 8 merged with the position bit 1 inherited from "a", giving 9. "root" and "b" hear nothing.
    EXPECT_EQ(Messages(), (Names{"OnTransformChanged:a:1", "OnTransformChanged:a1:9"}));
    EXPECT_EQ(a1.GetPendingChangeMask(), 0u) << "merged into the notification of a";
    EXPECT_TRUE(NearInHierarchy(a1.GetPosition(), Vector3f(1, 0, 0)));
}

TEST_F(TransformHierarchy, ReparentingUnderAnInactiveParentDeactivates)
{
    Transform& inactive = Root("inactive");
    inactive.GetGameObject()->Deactivate(kNormalDeactivate);
    Transform& moving = Root("moving");
    Transform& below = MakeTransform("below", &moving);
    TestBehaviour& behaviour = *CreateObjectOfType<TestBehaviour>();
    below.GetGameObject()->AddComponentInternal(&behaviour);
    // Without this, the later check that the behaviour has left the manager could pass for one
    // that was never added.
    ASSERT_TRUE(behaviour.IsAddedToManager());

    moving.SetParent(&inactive, kWorldPositionStays);
    // m_Roots holds "inactive" and then "moving"; the second entry goes because it now has a
    // parent.
    m_Roots.erase(m_Roots.begin() + 1);
    EXPECT_FALSE(below.GetGameObject()->IsActive());
    EXPECT_FALSE(behaviour.IsAddedToManager());

    // Activating the parent alone is enough to bring the behaviour two levels down back to its
    // manager.
    inactive.GetGameObject()->Activate();
    EXPECT_TRUE(behaviour.IsAddedToManager());
}

TEST_F(TransformHierarchy, MergedTransformHandsOverPlaceChildrenAndValues)
{
    Transform& parent = Root("parent");
    MakeTransform("first", &parent);
    Transform& removed = MakeTransform("removed", &parent);
    MakeTransform("last", &parent);
    MakeTransform("c1", &removed);
    MakeTransform("c2", &removed);
    removed.SetLocalPosition(Vector3f(1, 2, 3));
    removed.SetLocalScale(Vector3f(2, 2, 2));
    Transform& kept = MakeTransform("kept");
    // After the hand-over "removed" has no parent and must be held as a root, while "kept" is
    // reached through "parent" and so is not registered.
    Keep(removed);

    kept.HandOverHierarchyFrom(removed, true);
    EXPECT_EQ(ChildNames(parent), (Names{"first", "kept", "last"}));
    EXPECT_EQ(kept.GetParent(), &parent);
    EXPECT_EQ(ChildNames(kept), (Names{"c1", "c2"}));
    // The children's own parent links must follow too, not just the list that was handed over.
    EXPECT_EQ(kept.GetChild(0).GetParent(), &kept);
    EXPECT_EQ(removed.GetParent(), nullptr);
    EXPECT_EQ(removed.GetChildrenCount(), 0);
    EXPECT_EQ(kept.GetLocalPosition(), Vector3f(1, 2, 3));
    EXPECT_EQ(kept.GetTransformType(), kUniformScaleTransform);
    // The new values are recorded as pending here, for a later SendPendingTransformChanged to
    // announce.
    EXPECT_EQ(kept.GetPendingChangeMask(), static_cast<uint32_t>(kPositionRotationScaleChanged));
}

TEST(TransformChildArray, ExternalStorageIsCopiedBeforeChangeAndNeverFreed)
{
    // This array lives on the stack, so a child array that tried to free or resize it in place
    // would corrupt memory. The ids are 2, 4 and 6.
    TransformChildArray::Entry image[3];
    for (int i = 0; i < 3; ++i)
        image[i].SetInstanceID(2 * i + 2);
    TransformChildArray children;
    children.AssignExternal(image, 3);
    EXPECT_FALSE(children.IsOwned());

    // The first change copies the entries into owned storage: the array then holds 4 and 6, while
    // the image still begins with 2.
    children.EraseAt(0);
    EXPECT_TRUE(children.IsOwned());
    ASSERT_EQ(children.Size(), 2u);
    EXPECT_EQ(children[0].GetInstanceID(), 4);
    EXPECT_EQ(image[0].GetInstanceID(), 2) << "the image itself stays as it was";

    children.InsertAt(0, image[0]);
    EXPECT_EQ(children[0].GetInstanceID(), 2);
    EXPECT_EQ(children[2].GetInstanceID(), 6);
}

TEST_F(TransformHierarchy, RecordedRotationIgnoresTheSameRotationAndFlagsScaleUnderMirroring)
{
    Transform& root = Root("root");
    Transform& child = MakeTransform("child", &root);
    const Quaternionf turned = EulerToQuaternion(Vector3f(0, 1, 0));
    child.SetLocalRotation(turned);
    Matrix4x4f matrix;
    child.CalculateTransformMatrix(matrix);

    child.SetLocalRotationWithoutNotification(-turned);
    EXPECT_EQ(child.GetPendingChangeMask(), 0u) << "q and -q are the same rotation";
    child.SetLocalRotationWithoutNotification(Quaternionf::Identity());
    EXPECT_EQ(child.GetPendingChangeMask(), static_cast<uint32_t>(kRotationChanged));
    // Clears the recorded rotation, so that the mask read at the end comes from the mirrored case.
    child.SendPendingTransformChanged();

    // One negative axis mirrors the space of the child (-1 * 1 * 1 is negative). A turn between
    // the same two rotations, which flagged only rotation before, now has to flag scale as well.
    root.SetLocalScale(Vector3f(-1, 1, 1));
    child.CalculateTransformMatrix(matrix);
    child.SetLocalRotationWithoutNotification(turned);
    EXPECT_EQ(child.GetPendingChangeMask(), static_cast<uint32_t>(kRotationChanged | kScaleChanged));
}
