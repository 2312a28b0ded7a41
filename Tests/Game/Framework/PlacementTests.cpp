// Placements on objects made by the tests: prefab copies made on demand and made again once
// deleted or destroyed, views loaded from the resource table by path (and what a resource
// without a view leaves behind), the poolable view in a pool, the panel view's lookup, the
// interface camera's sizing and the viewport anchoring.
#include <gtest/gtest.h>

#include "Game/Framework/App/ResourceViewPlacement.h"
#include "Game/Framework/CvUtils.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/HasPanelView.h"
#include "Game/Framework/ObjectLifecycle/GenericObjectPool.h"
#include "Game/Framework/ObjectLifecycle/GenericPrototypeObjectFactory.h"
#include "Game/Framework/ObjectLifecycle/PocoObjectRetainer.h"
#include "Game/Framework/PanelViewBase.h"
#include "Game/Framework/PoolableView.h"
#include "Game/Framework/PrefabTransformPlacement.h"
#include "Game/Framework/UI/CvUIBtnPlacement.h"
#include "Game/Framework/UI/GUICamera.h"
#include "Game/Framework/UI/PanelFaces.h"
#include "Game/Framework/UI/UIPnlComp.h"
#include "Game/Framework/UI/ViewportAnchorPlacement.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/ResourceManager.h"
#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/ConsoleCapture.h"

namespace FrameworkTests::PlacementCases
{
namespace
{
namespace SE = RevazErevav;

// Receives the interface camera's message.
class UICameraProbe : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(UICameraProbe, SE::ScriptBehaviour, kGameAssemblyName, "FrameworkTests", "UICameraProbe")
public:
    void OnBecomeUICamera(SE::Camera* camera)
    {
        // Counted as well as stored, so a test can tell the message sent on awake from those sent
        // by later explicit calls.
        ++calls;
        received = camera;
    }

    int32_t calls = 0;
    // Camera of the latest message; null until one has arrived.
    SE::Camera* received = nullptr;
};

// Without a parent the object stays at the scene root. Callers that need a world position under a
// scaled parent set it after this returns, since parenting comes first here.
SE::GameObject* MakeObject(const char* name, SE::GameObject* parent = nullptr)
{
    auto* object = ScriptNew<SE::GameObject>(Framework::Text(name));
    if (parent != nullptr)
        object->get_transform()->set_parent(parent->get_transform());
    return object;
}

// Goes through transforms because a game object carries one, so a copy adds one to the count. The
// match is on the whole name: "Prefab(Clone)" does not count the prefab itself.
int32_t CountNamed(const char* name)
{
    ScriptArrayOf<SE::Object*>* all = SE::Object::FindObjectsOfType(ScriptSystemTypeOf<SE::Transform>());
    int32_t count = 0;
    for (int32_t i = 0; i < all->GetLength(); ++i)
        if (Framework::Utf8((*all)[i]->get_name()) == name)
            ++count;
    return count;
}

// Compares component by component with a tolerance, because the camera and anchor results pass
// through several float conversions and need not be bit-exact.
void ExpectNear(SE::Vector3 actual, SE::Vector3 expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

using PlacementTest = FrameworkLevelsTest;

TEST_F(PlacementTest, APrefabPlacementMakesOneCopyUntilItIsDeletedOrDestroyed)
{
    SE::GameObject* prefab = MakeObject("Prefab");
    // Position and rotation differ from the defaults so that the later checks can show them reset
    // on the copy, while the scale (2, 3, 1) must survive.
    prefab->get_transform()->set_position(SE::Vector3(5.0f, 6.0f, 7.0f));
    prefab->get_transform()->set_rotation(SE::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    prefab->get_transform()->set_localScale(SE::Vector3(2.0f, 3.0f, 1.0f));
    SE::GameObject* holder = MakeObject("Holder");
    holder->get_transform()->set_position(SE::Vector3(1.0f, 0.0f, 0.0f));
    auto* placement = holder->AddComponent<PrefabTransformPlacement>();
    placement->m_prefab = prefab->get_transform();
    // Gives the holder frames in which it could create its object by itself. With
    // m_createObjectOnStart left alone it must not, so the copy below comes from the read alone.
    RunFrames(2);
    EXPECT_FALSE(placement->get_objectExists());
    EXPECT_EQ(CountNamed("Prefab(Clone)"), 0) << "asking whether one exists makes none";

    SE::Transform* first = placement->TypedManagedObject();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(placement->get_objectExists());
    EXPECT_EQ(placement->TypedManagedObject(), first);
    EXPECT_EQ(first->get_parent(), holder->get_transform());
    // With the holder at (1, 0, 0), a zero local position puts the copy there and not at the
    // prefab's (5, 6, 7).
    EXPECT_EQ(first->get_localPosition(), SE::Vector3::get_zero());
    // Looking at w is enough: a unit quaternion with w = 1 has no x, y or z part. The prefab's
    // 90-degree turn would have left w near 0.707.
    EXPECT_FLOAT_EQ(first->get_localRotation().w, 1.0f);
    EXPECT_EQ(first->get_localScale(), SE::Vector3(2.0f, 3.0f, 1.0f));

    // Deleted: forgotten at once, destroyed at the end of the frame; the next read makes a copy.
    placement->Delete();
    EXPECT_FALSE(placement->get_objectExists());
    // Read before the frame ends, while the first copy still exists, so the two pointers cannot be
    // equal through a reused address.
    SE::Transform* second = placement->TypedManagedObject();
    EXPECT_NE(second, first);
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(first));
    EXPECT_TRUE(Framework::IsAlive(second));

    // Destroyed elsewhere: counts as absent.
    SE::Object::DestroyImmediate(second->get_gameObject());
    // Nothing told the placement about this destruction. It has to look at whether the object it
    // holds is still alive, not just at whether it holds a pointer.
    EXPECT_FALSE(placement->get_objectExists());
    SE::Transform* third = placement->TypedManagedObject();
    ASSERT_TRUE(Framework::IsAlive(third));
    // Three copies were made in all; the deleted one and the destroyed one must be gone by now,
    // which leaves the third.
    EXPECT_EQ(CountNamed("Prefab(Clone)"), 1);

    // A placement without a prefab fails with the null-reference error and holds nothing.
    auto* empty = MakeObject("Empty")->AddComponent<CvUIBtnPlacement>();
    // rfind from position 0 can match only at the very start, so this is a starts-with test and
    // leaves the rest of the message free.
    EXPECT_EQ(RaisedMessage([&] { empty->EnsureCreated(); }).rfind("NullReferenceException", 0), 0u);
    EXPECT_FALSE(empty->get_objectExists());

    // A prefab without the placed type fails the same way at every request and leaves no copy.
    auto* wrong = MakeObject("Wrong")->AddComponent<CvUIBtnPlacement>();
    wrong->m_prefab = MakeObject("Plain")->get_transform();
    // Asked twice because a failed attempt must not leave something behind that makes the next
    // request seem to succeed.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(RaisedMessage([&] { wrong->EnsureCreated(); }).rfind("NullReferenceException", 0), 0u);
    // No frame has run since the attempts, so a copy merely queued for destruction at the end of
    // the frame would still be counted here.
    EXPECT_EQ(CountNamed("Plain(Clone)"), 0);
}

TEST_F(PlacementTest, APlacementSetToCreateOnStartHasItsObjectAfterTheFirstFrame)
{
    SE::GameObject* prefab = MakeObject("Prefab");
    auto* placement = MakeObject("Holder")->AddComponent<PrefabTransformPlacement>();
    placement->m_prefab = prefab->get_transform();
    // Set after AddComponent but before a frame runs, so the flag is in place when the placement
    // starts. The check below shows that setting it creates nothing by itself.
    placement->m_createObjectOnStart = true;
    EXPECT_FALSE(placement->get_objectExists());
    RunFrames(2);
    EXPECT_TRUE(placement->get_objectExists());
}

// The resource table lists game objects made by the test under lower-case paths; it is the
// running resource manager while the test runs.
class ResourcePlacementTest : public FrameworkLevelsTest
{
protected:
    void SetUp() override
    {
        // The base fixture goes first so that the resource manager read on the next line is the
        // one it leaves in place, which TearDown has to restore.
        FrameworkLevelsTest::SetUp();
        m_PreviousTable = GetManagerFromContext(kResourceManagerSlot);
        m_Table = CreateObjectOfType<ResourceManager>();
        SetManagerInContext(kResourceManagerSlot, m_Table);
    }
    void TearDown() override
    {
        // Reverse order of SetUp: the old table goes back before this one is destroyed, so the
        // context never points at a dead manager, and the base fixture tears down with its own
        // manager in place.
        SetManagerInContext(kResourceManagerSlot, m_PreviousTable);
        DestroySingleObject(m_Table);
        FrameworkLevelsTest::TearDown();
    }
    // A game object "<name>" listed under `path`, with a view when asked.
    SE::GameObject* AddResource(const char* path, const char* name, bool withView)
    {
        // The resource is a live scene object, not a loaded asset. Its copies carry the "(Clone)"
        // suffix, which is how the tests tell them from this original.
        SE::GameObject* resource = MakeObject(name);
        if (withView)
            MakeObject("Child", resource);
        if (withView)
            resource->AddComponent<EmptyView>();
        // The table refers to the object by instance id. Paths are listed in lower case while the
        // placement asks for "Panels/Shop", so the tests also depend on the lookup bridging the
        // difference in case.
        m_Table->AddResource(path, resource->GetInstanceID());
        return resource;
    }

    // Created in SetUp and destroyed in TearDown for each test, so no path listed by one test is
    // seen by the next.
    ResourceManager* m_Table = nullptr;
    ::Object* m_PreviousTable = nullptr;
};

TEST_F(ResourcePlacementTest, AViewIsLoadedByItsObjectNameUnderPanelsAndParentedAtTheOrigin)
{
    AddResource("panels/shop", "ShopView", true);
    SE::GameObject* shop = MakeObject("Shop");
    // Layer, position and scale all differ from the defaults, so each check below can tell a value
    // taken from the holder from one that was never touched.
    shop->set_layer(5);
    shop->get_transform()->set_position(SE::Vector3(3.0f, 0.0f, 0.0f));
    shop->get_transform()->set_localScale(SE::Vector3(2.0f, 2.0f, 2.0f));
    auto* placement = shop->AddComponent<Corvane::App::ResourceViewPlacement>();
    // With this set, the checks below expect the copy and its child on the holder's layer 5.
    placement->m_applyPlacementPlayerToView = true;
    // No path was assigned, so it is built from the object's name: "Panels/" followed by "Shop".
    EXPECT_EQ(Framework::Utf8(placement->get_resourcePath()), "Panels/Shop");

    View* view = placement->get_view();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(placement->get_view(), view);
    // View is an interface without a transform. The way to the scene leads through the script
    // object behind it, then a checked cast to a component.
    auto* component = ScriptViewAs<SE::Component>(FrameworkObjectOf(view));
    ASSERT_NE(component, nullptr);
    SE::Transform* transform = component->get_transform();
    EXPECT_EQ(Framework::Utf8(CvUtils::FullName(transform)), "Shop/ShopView(Clone)");
    EXPECT_EQ(transform->get_localPosition(), SE::Vector3::get_zero());
    // Local scale one under a holder scaled by 2 means the view is drawn twice as large: it
    // follows the holder instead of cancelling its scale.
    EXPECT_EQ(transform->get_localScale(), SE::Vector3::get_one());
    EXPECT_EQ(component->get_gameObject()->get_layer(), 5);
    // The layer must reach the children too, not just the root of the copy; AddResource adds the
    // child for this check.
    EXPECT_EQ(transform->GetChild(0)->get_gameObject()->get_layer(), 5);

    // Deleted: destroyed at the end of the frame; the next read loads a fresh copy.
    placement->Delete();
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(component));
    View* again = placement->get_view();
    EXPECT_NE(again, view);

    // A path of its own wins; the placement's destruction only forgets its view.
    placement->m_resourcePath = Framework::Text("Other/Path");
    // Only the path is read here. Nothing is listed under it, and the view loaded earlier is still
    // the one held.
    EXPECT_EQ(Framework::Utf8(placement->get_resourcePath()), "Other/Path");
    // Called directly so that the placement itself stays alive and its m_view can be read
    // afterwards.
    placement->OnDestroy();
    EXPECT_EQ(placement->m_view, nullptr);
    EXPECT_TRUE(Framework::IsAlive(ScriptViewAs<SE::Component>(FrameworkObjectOf(again))));
}

TEST_F(ResourcePlacementTest, AResourceWithoutAViewIsReportedAtEveryAttemptAndLeavesNoCopy)
{
    AddResource("panels/shop", "ShopView", false);
    auto* placement = MakeObject("Shop")->AddComponent<Corvane::App::ResourceViewPlacement>();
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // A fresh capture for each attempt: the first report cannot satisfy the check of the
        // second, so a placement that complained just once would fail.
        ConsoleCapture console;
        EXPECT_EQ(placement->get_view(), nullptr);
        // The search text starts at the "] " that closes the log prefix, so the prefix may vary
        // while the object's name and the path may not.
        EXPECT_NE(console.Text().find("] Shop no View attached to loaded resource at path 'Panels/Shop'"),
                  std::string::npos)
            << console.Text();
        EXPECT_EQ(CountNamed("ShopView(Clone)"), 0) << attempt;
    }

    auto* missing = MakeObject("Nope")->AddComponent<Corvane::App::ResourceViewPlacement>();
    ConsoleCapture console;
    // A path with no entry gives its own message. Unlike the prefab placements, which raise, this
    // one logs and leaves the view null.
    missing->EnsureCreated();
    EXPECT_EQ(missing->m_view, nullptr);
    EXPECT_NE(console.Text().find("] Nope no (GameObject) view resource at path 'Panels/Nope'"), std::string::npos)
        << console.Text();
}

TEST_F(PlacementTest, APoolableViewIsLeasedAgainFromItsPoolAndTogglesOnlyItsActiveFlag)
{
    using namespace Corvane::ObjectLifecycle;
    SE::GameObject* prototype = MakeObject("Row");
    auto* pool = ScriptNew<GenericObjectPool>(
        ScriptNew<GenericPrototypeObjectFactory>(prototype->AddComponent<PoolableView>()),
        ScriptNew<PocoObjectRetainer>());
    auto* view = ScriptViewAs<PoolableView>(pool->GetInstance());
    ASSERT_NE(view, nullptr);
    // The pool hands out a copy; the prototype stays out of circulation as the source for further
    // ones.
    ASSERT_NE(view->get_gameObject(), prototype);
    view->get_transform()->set_position(SE::Vector3(1.0f, 2.0f, 3.0f));
    view->Delete();
    EXPECT_FALSE(view->get_gameObject()->get_activeSelf());
    EXPECT_EQ(pool->GetInstance(), view);
    EXPECT_TRUE(view->get_gameObject()->get_activeSelf());
    // The position set before the return is still there after the second lease: neither the pool
    // nor this retainer resets the transform, so whoever leases a view has to place it.
    EXPECT_EQ(view->get_transform()->get_position(), SE::Vector3(1.0f, 2.0f, 3.0f));

    // Outside a pool, deleting destroys its object.
    auto* loose = MakeObject("Loose")->AddComponent<PoolableView>();
    loose->Delete();
    // The destruction waits for the end of the frame, so the frame must run before the object can
    // be seen dead.
    RunFrame();
    EXPECT_FALSE(Framework::IsAlive(loose));
}

TEST_F(PlacementTest, APanelViewFindsThePanelOnItsObjectOnceThereIsOne)
{
    SE::GameObject* object = MakeObject("Panel");
    auto* view = object->AddComponent<PanelViewBase>();
    // This early miss must not be remembered: the same view is asked again after the panel has
    // been added and has to find it.
    EXPECT_EQ(view->get_panel(), nullptr);
    auto* panel = object->AddComponent<Corvane::UI::UIPnlComp>();
    EXPECT_EQ(view->get_panel(), static_cast<Corvane::UI::UIPnl*>(panel));
    EXPECT_NE(FrameworkInterfaceOf<HasPanelView>(view), nullptr);
    SE::Object::DestroyImmediate(panel);
    EXPECT_EQ(view->get_panel(), static_cast<Corvane::UI::UIPnl*>(panel)) << "kept once found";
}

// An orthographic camera of size 5 laid out for 3:2: narrower screens keep the width, wider
// ones keep the size; repeated calls scale from the first size seen.
TEST_F(PlacementTest, TheInterfaceCameraKeepsTheReferenceWidthOnNarrowerScreens)
{
    // For 4:3 the size grows by 1.5 / 1.3333, so 5 becomes 5.625. At 16:9 the screen is wider than
    // the reference and at exactly 1.5 it equals it; both keep 5.
    const struct
    {
        float aspect;
        float size;
    } rows[] = {{4.0f / 3.0f, 5.625f}, {16.0f / 9.0f, 5.0f}, {1.5f, 5.0f}};
    for (const auto& row : rows)
    {
        SE::GameObject* rig = MakeObject("UICamera");
        auto* camera = rig->AddComponent<SE::Camera>();
        camera->set_enabled(false);
        camera->set_orthographic(true);
        camera->set_orthographicSize(5.0f);
        camera->set_aspect(row.aspect);
        // Has to be added before GUICamera, which sends its message while it is being added. A
        // probe added later would miss that call and count two instead of three.
        auto* probe = rig->AddComponent<UICameraProbe>();
        auto* gui = rig->AddComponent<GUICamera>();
        EXPECT_EQ(probe->calls, 1) << "became the interface camera on awake";
        EXPECT_EQ(camera->get_orthographicSize(), 5.0f) << "width not adjusted unless asked";
        gui->m_adjustUIWidth = true;
        gui->BecomeUICamera();
        // The second call shows that the scaling does not build up: applied to its own result,
        // 5.625 would become about 6.33.
        gui->BecomeUICamera();
        EXPECT_FLOAT_EQ(camera->get_orthographicSize(), row.size) << row.aspect;
        EXPECT_EQ(probe->calls, 3);
        EXPECT_EQ(probe->received, camera);
        // At 4:3 this gives 15 by 11.25. The width 15 is that of the reference layout, 2 * 5 *
        // 1.5, which is what the adjustment preserves.
        const SE::Vector2 dims = gui->get_screenDimsWorldUnits();
        EXPECT_FLOAT_EQ(dims.y, 2.0f * row.size);
        EXPECT_FLOAT_EQ(dims.x, 2.0f * row.size * row.aspect);
        SE::Object::DestroyImmediate(rig);
    }
}

// A view with no width (aspect 0, or a negative one) has no width to keep: the size stays and
// the error says why, instead of an infinite or negative orthographic size.
TEST_F(PlacementTest, TheInterfaceCameraKeepsItsSizeForAViewWithoutWidth)
{
    for (const float aspect : {0.0f, -1.0f})
    {
        SE::GameObject* rig = MakeObject("UICamera");
        auto* camera = rig->AddComponent<SE::Camera>();
        camera->set_enabled(false);
        camera->set_orthographic(true);
        camera->set_orthographicSize(5.0f);
        camera->set_aspect(aspect);
        auto* gui = rig->AddComponent<GUICamera>();
        gui->m_adjustUIWidth = true;
        // Opened after the component has been added, so the text searched below comes from the
        // explicit call and not from awake.
        ConsoleCapture console;
        gui->BecomeUICamera();
        EXPECT_EQ(camera->get_orthographicSize(), 5.0f) << aspect;
        EXPECT_NE(console.Text().find("] UICamera GUICamera::BecomeUICamera the camera's aspect " +
                                      std::string(aspect == 0.0f ? "0" : "-1") +
                                      " gives no orthographic size for the reference aspect 1.5: the size stays 5"),
                  std::string::npos)
            << console.Text();
        SE::Object::DestroyImmediate(rig);
    }
}

TEST_F(PlacementTest, TheInterfaceCameraCarriesPointsBetweenItsViewAndAWorldCamera)
{
    SE::GameObject* rig = MakeObject("UICamera");
    rig->get_transform()->set_position(SE::Vector3(100.0f, 0.0f, -10.0f));
    auto* camera = rig->AddComponent<SE::Camera>();
    camera->set_enabled(false);
    camera->set_orthographic(true);
    camera->set_orthographicSize(5.0f);
    camera->set_aspect(2.0f);
    auto* gui = rig->AddComponent<GUICamera>();
    SE::GameObject* worldRig = MakeObject("World");
    worldRig->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
    auto* world = worldRig->AddComponent<SE::Camera>();
    world->set_enabled(false);
    world->set_orthographic(true);
    world->set_orthographicSize(1.0f);
    world->set_aspect(2.0f);

    // The interface view spans x 90..110 and y -5..5, so viewport (1, 1) is (110, 5). The z of 99
    // is ignored: the separate distance 10, counted from the camera at z -10, gives 0.
    ExpectNear(gui->ViewportToGUI(SE::Vector3(1.0f, 1.0f, 99.0f), 10.0f), SE::Vector3(110.0f, 5.0f, 0.0f));
    // The world camera's top right corner is the interface view's.
    ExpectNear(gui->TranslateToGUI(SE::Vector3(2.0f, 1.0f, 0.0f), world, 10.0f), SE::Vector3(110.0f, 5.0f, 0.0f));
    // The opposite direction, from the centre of the interface view to the centre of the world
    // camera's view. The offset of 100 between the two rigs must drop out.
    ExpectNear(gui->TranslateToWorld(SE::Vector3(100.0f, 0.0f, 0.0f), world, 10.0f), SE::Vector3(0.0f, 0.0f, 0.0f));
}

// A camera of size 5 and aspect 1.5 at (0, 0, -10): its view spans x -7.5..7.5, y -5..5.
TEST_F(PlacementTest, AnAnchoredObjectMovesToTheEdgeOfItsCamerasViewKeepingTheRest)
{
    SE::GameObject* rig = MakeObject("Rig");
    rig->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
    auto* camera = rig->AddComponent<SE::Camera>();
    camera->set_enabled(false);
    camera->set_orthographic(true);
    camera->set_orthographicSize(5.0f);
    camera->set_aspect(1.5f);
    // The scale of 2 is there to separate the two kinds of offset: a local offset of 1 moves the
    // object 2 world units, a world offset of 1 moves it 1.
    SE::GameObject* parent = MakeObject("Parent", rig);
    parent->get_transform()->set_localScale(SE::Vector3(2.0f, 2.0f, 2.0f));
    // Third row: left edge -7.5 plus a world offset of 1 gives -6.5. Fourth row: centre 0 plus a
    // local offset of 1, doubled by the parent, gives 2. NONE keeps that axis where it was, and z
    // stays 3 throughout.
    const struct
    {
        VerticalAnchor vertical;
        HorizontalAnchor horizontal;
        SE::Vector3 offset;
        bool local;
        SE::Vector3 expected;
    } rows[] = {
        {VerticalAnchor::TOP, HorizontalAnchor::NONE, {}, false, {2.0f, 5.0f, 3.0f}},
        {VerticalAnchor::BOTTOM, HorizontalAnchor::RIGHT, {}, false, {7.5f, -5.0f, 3.0f}},
        {VerticalAnchor::MIDDLE, HorizontalAnchor::LEFT, {1.0f, 0.0f, 0.0f}, false, {-6.5f, 0.0f, 3.0f}},
        {VerticalAnchor::NONE, HorizontalAnchor::CENTER, {1.0f, 0.0f, 0.0f}, true, {2.0f, 1.0f, 3.0f}},
    };
    for (const auto& row : rows)
    {
        SE::GameObject* anchored = MakeObject("Anchored", parent);
        // A world position set after parenting, so the parent's scale does not shift the start:
        // under the rig at z -10 and the scale of 2 the local position becomes (1, 0.5, 6.5).
        anchored->get_transform()->set_position(SE::Vector3(2.0f, 1.0f, 3.0f));
        auto* anchor = anchored->AddComponent<ViewportAnchorPlacement>();
        anchor->m_verticalAnchor = row.vertical;
        anchor->m_horizontalAnchor = row.horizontal;
        anchor->m_offset = row.offset;
        anchor->m_localOffset = row.local;
        anchor->Reposition();
        // The test never assigns a camera. It sits two levels up, on the rig, so the search has to
        // go past the direct parent.
        EXPECT_EQ(anchor->m_camera, camera) << "found on a parent";
        ExpectNear(anchored->get_transform()->get_position(), row.expected);
        SE::Object::DestroyImmediate(anchored);
    }
}
}
}

SCRIPT_MEMBERS(FrameworkTests::PlacementCases::UICameraProbe)
{
    // The probe is local to this file and unknown to GUICamera at compile time, so the message has
    // to reach it through the method registered here.
    SCRIPT_METHOD(OnBecomeUICamera);
}
