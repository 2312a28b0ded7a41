/*
 * Runs the RIRITools helpers on live scene objects: making children, switching objects on and off,
 * walking hierarchies, choosing a camera for a layer and broadcasting messages. Objects made
 * through the fixture's NewObject, or handed to Track, are destroyed in TearDown, which then
 * resets the event-camera class state and the listener's counter so that a test starts without
 * leftovers. The broadcast tests rest on a small listener class whose counter is static: it totals
 * calls over all instances and outlives a listener that is destroyed during the broadcast.
 */
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Kits/InterfaceToolkit/Internal/RealTime.h"
#include "ScriptEngine/Transform.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace SE = RevazErevav;
using namespace ToolkitTests;

// A receiver of broadcast messages, counting what it heard.
class ToolkitBroadcastListener : public SE::ScriptBehaviour
{
    SCRIPT_CLASS(ToolkitBroadcastListener, SE::ScriptBehaviour, kGameAssemblyName, "", "ToolkitBroadcastListener")
public:
    void OnLocalize()
    {
        // Counted before the victim goes, so a listener that destroys another has itself been
        // heard.
        ++s_Heard;
        // False for a null victim and for one already destroyed, so a listener without a victim
        // just counts.
        if (SE::Object::op_Implicit(victim))
            SE::Object::DestroyImmediate(victim);
    }
    SE::GameObject* victim = nullptr;
    static inline int32_t s_Heard = 0;
};

SCRIPT_MEMBERS(ToolkitBroadcastListener)
{
    SCRIPT_METHOD(OnLocalize);
    SCRIPT_FIELD(victim).NotSerialized();
}

namespace
{
class RIRIToolsTest : public testing::Test
{
protected:
    void TearDown() override
    {
        for (SE::GameObject* go : m_Objects)
        {
            // An entry may be dead by now: some tests destroy objects themselves, and destroying a
            // parent takes its children along. The pointer itself stays non-null, so liveness has
            // to be asked of the object.
            if (SE::Object::op_Implicit(go))
                SE::Object::DestroyImmediate(go);
        }
        ToolkitTests::ResetEventCameraClassState();
        ToolkitBroadcastListener::s_Heard = 0;
    }
    // Hands the same pointer back, so it can wrap the expression that makes an object. Needed for
    // objects the tools create at the top of the scene, which no tracked parent would take down.
    SE::GameObject* Track(SE::GameObject* go)
    {
        m_Objects.push_back(go);
        return go;
    }
    SE::GameObject* NewObject(const char* name, SE::GameObject* parent = nullptr)
    {
        SE::GameObject* go = Track(ScriptNew<SE::GameObject>(Text(name)));
        if (parent != nullptr)
            go->get_transform()->set_parent(parent->get_transform());
        return go;
    }
    // The mask holds one bit per layer: 1 << 5 is a camera that draws layer 5 alone.
    SE::Camera* NewCamera(const char* name, int32_t cullingMask, float depth)
    {
        SE::Camera* camera = NewObject(name)->AddComponent<SE::Camera>();
        camera->set_cullingMask(cullingMask);
        camera->set_depth(depth);
        return camera;
    }
    // Filled in creation order, so TearDown reaches a parent before the children made under it and
    // then skips those as dead.
    std::vector<SE::GameObject*> m_Objects;
};

TEST_F(RIRIToolsTest, ChildrenSitAtTheParentsOriginOnItsLayerAndAreNamedAfterTheirType)
{
    SE::GameObject* top = Track(RIRITools::AddChild(nullptr));
    EXPECT_EQ(UTF8(top->get_name()), "New Game Object");
    EXPECT_EQ(top->get_transform()->get_parent(), nullptr);

    SE::GameObject* parent = NewObject("Panel");
    parent->set_layer(5);
    // Scaled and moved before the child is made, so the checks can tell a reset from a plain
    // reparenting: a child that kept its world place would show a local position of (0 - 10) / 2 =
    // -5 and a local scale of 0.5.
    parent->get_transform()->set_localScale(SE::Vector3(2, 2, 2));
    parent->get_transform()->set_position(SE::Vector3(10, 0, 0));
    SE::GameObject* child = RIRITools::AddChild(parent);
    EXPECT_EQ(child->get_transform()->get_parent(), parent->get_transform());
    EXPECT_EQ(child->get_layer(), 5);
    EXPECT_EQ(child->get_transform()->get_localPosition(), SE::Vector3(0, 0, 0));
    EXPECT_EQ(child->get_transform()->get_localScale(), SE::Vector3(1, 1, 1));

    SE::Camera* camera = RIRITools::AddChild<SE::Camera>(parent, true);
    EXPECT_EQ(UTF8(camera->get_name()), "Camera");
    EXPECT_EQ(camera->get_transform()->get_parent(), parent->get_transform());
    EXPECT_EQ(UTF8(RIRITools::GetTypeName<UICamera>()), "Camera") << "one prefix removed";
    // A name without the prefix comes back whole.
    EXPECT_EQ(UTF8(RIRITools::GetTypeName<RealTime>()), "RealTime");
    EXPECT_EQ(UTF8(RIRITools::GetTypeName(parent->get_transform())), "Transform");
    EXPECT_EQ(UTF8(RIRITools::GetTypeName(nullptr)), "Null");

    SE::GameObject* copy = RIRITools::AddChild(parent, child);
    EXPECT_EQ(copy->get_transform()->get_parent(), parent->get_transform());
    SE::Object::DestroyImmediate(copy);
}

TEST_F(RIRIToolsTest, ActivationFlagsAndTests)
{
    SE::GameObject* root = NewObject("Root");
    SE::GameObject* a = NewObject("A", root);
    SE::GameObject* b = NewObject("B", root);
    RIRITools::SetActiveChildren(root, false);
    EXPECT_FALSE(a->get_activeSelf());
    EXPECT_FALSE(b->get_activeSelf());
    EXPECT_FALSE(RIRITools::GetActive(a));
    RIRITools::SetActiveChildren(root, true);
    EXPECT_TRUE(RIRITools::GetActive(b));
    // Only the root's own flag changes here, which separates the two questions asked next: B is no
    // longer active in the hierarchy, yet its own flag stays set.
    RIRITools::SetActiveSelf(root, false);
    EXPECT_FALSE(RIRITools::GetActive(b)) << "active in the hierarchy";
    EXPECT_TRUE(b->get_activeSelf());
    RIRITools::SetActiveSelf(root, true);

    SE::Camera* camera = a->AddComponent<SE::Camera>();
    EXPECT_TRUE(RIRITools::GetActive(camera));
    EXPECT_TRUE(RIRITools::IsActive(camera));
    // Object A stays active, so the false answer below can come only from the component's own
    // enabled flag.
    camera->set_enabled(false);
    EXPECT_FALSE(RIRITools::GetActive(camera));
    SE::GameObject* gone = NewObject("Gone");
    SE::Object::DestroyImmediate(gone);
    EXPECT_FALSE(RIRITools::GetActive(gone));
    // The cast picks the overload for objects; a bare nullptr would fit the one for components as
    // well.
    EXPECT_FALSE(RIRITools::GetActive(static_cast<SE::GameObject*>(nullptr)));
    // Unlike GetActive, which answers false for null, the setter raises.
    EXPECT_EQ(Raised([] { RIRITools::SetActiveSelf(nullptr, true); }),
              "NullReferenceException: Object reference not set to an instance of an object");
}

TEST_F(RIRIToolsTest, HierarchySearchesPathsAndLayers)
{
    SE::GameObject* root = NewObject("UI Root");
    SE::GameObject* panel = NewObject("Panel", root);
    SE::GameObject* button = NewObject("Button", panel);
    EXPECT_EQ(UTF8(RIRITools::GetHierarchy(button)), "UI Root\\Panel\\Button");
    EXPECT_EQ(UTF8(RIRITools::GetHierarchy(root)), "UI Root");
    EXPECT_EQ(UTF8(RIRITools::GetHierarchy(nullptr)), "");
    EXPECT_EQ(RIRITools::GetRoot(button), root);
    EXPECT_EQ(RIRITools::GetRoot(root), root);
    EXPECT_TRUE(RIRITools::IsChild(root->get_transform(), button->get_transform()));
    // The first argument is the ancestor, and a transform counts as its own child.
    EXPECT_TRUE(RIRITools::IsChild(button->get_transform(), button->get_transform()));
    EXPECT_FALSE(RIRITools::IsChild(button->get_transform(), root->get_transform()));
    EXPECT_FALSE(RIRITools::IsChild(nullptr, root->get_transform()));

    SE::Camera* camera = root->AddComponent<SE::Camera>();
    // The switched-off panel lies between the button and the camera's object, so the search has to
    // climb through it.
    panel->SetActive(false);
    EXPECT_EQ(RIRITools::FindInParents<SE::Camera>(button), camera) << "whatever the active state";
    panel->SetActive(true);
    EXPECT_EQ(RIRITools::FindInParents<SE::Camera>(button->get_transform()), camera);
    EXPECT_EQ(RIRITools::FindInParents<SE::Camera>(static_cast<SE::GameObject*>(nullptr)), nullptr);

    // Starts below the given transform: the root keeps layer 0 while the button, two levels down,
    // gets 7. SetLayer further on includes the object itself.
    RIRITools::SetChildLayer(root->get_transform(), 7);
    EXPECT_EQ(root->get_layer(), 0);
    EXPECT_EQ(button->get_layer(), 7);
    RIRITools::SetLayer(root, 5);
    EXPECT_EQ(root->get_layer(), 5);
    EXPECT_EQ(button->get_layer(), 5);

    RIRITools::Destroy(button);
    EXPECT_EQ(panel->get_transform()->get_childCount(), 0) << "leaves its parent at once";
    RIRITools::Destroy(nullptr);
}

TEST_F(RIRIToolsTest, CamerasForALayerComeFromTheEventCamerasFirst)
{
    SE::Camera* world = NewCamera("World", 1 << 5, 0);
    EXPECT_EQ(RIRITools::FindCameraForLayer(5), world);
    EXPECT_EQ(RIRITools::FindCameraForLayer(37), world) << "37 modulo 32";
    EXPECT_EQ(RIRITools::FindCameraForLayer(6), nullptr);
    world->set_enabled(false);
    EXPECT_EQ(RIRITools::FindCameraForLayer(5), nullptr) << "a disabled camera is skipped";

    // Event cameras read the screen when they awake.
    ToolkitTests::ScopedScreenManager screen;
    SE::Camera* low = NewCamera("Low", 1 << 5, 1);
    SE::Camera* high = NewCamera("High", (1 << 5) | (1 << 6), 3);
    UICamera* lowEvents = low->get_gameObject()->AddComponent<UICamera>();
    UICamera* highEvents = high->get_gameObject()->AddComponent<UICamera>();
    ASSERT_NE(UICamera::list, nullptr);
    ASSERT_EQ(UICamera::list->size, 2);
    // The low camera's component was added first, so this place comes from sorting by depth (3
    // before 1) and not from the order of arrival.
    EXPECT_EQ((*UICamera::list->buffer)[0], highEvents) << "highest depth first";
    EXPECT_EQ(highEvents->get_cachedCamera(), high);
    EXPECT_EQ(RIRITools::FindCameraForLayer(5), high);
    EXPECT_EQ(UICamera::FindCameraForLayer(5), highEvents);
    // Takes the component out of the list at once, without a frame. The plain Camera beside it
    // stays enabled, which the last check needs.
    highEvents->set_enabled(false);
    EXPECT_EQ(UICamera::list->size, 1);
    EXPECT_EQ(UICamera::FindCameraForLayer(5), lowEvents);
    // The remaining event camera draws layer 5 only. UICamera looks no further than its list,
    // while RIRITools falls back to ordinary cameras and finds the high one.
    EXPECT_EQ(UICamera::FindCameraForLayer(6), nullptr);
    EXPECT_EQ(RIRITools::FindCameraForLayer(6), high) << "a plain enabled camera";
}

TEST_F(RIRIToolsTest, BroadcastReachesEveryActiveObjectWithoutRequiringReceivers)
{
    // Has no receiver at all; the broadcast must pass it without complaint.
    NewObject("Silent");
    NewObject("Ear")->AddComponent<ToolkitBroadcastListener>();
    SE::GameObject* off = NewObject("Off");
    off->AddComponent<ToolkitBroadcastListener>();
    off->SetActive(false);
    RIRITools::Broadcast(Text("OnLocalize"));
    EXPECT_EQ(ToolkitBroadcastListener::s_Heard, 1);
}

TEST_F(RIRIToolsTest, ABroadcastGoesOnPastObjectsThatAnEarlierReceiverDestroyed)
{
    // Each of the pair destroys the other at once, so whichever hears first leaves a dead entry
    // in the array the broadcast walks.
    SE::GameObject* first = NewObject("First");
    SE::GameObject* second = NewObject("Second");
    first->AddComponent<ToolkitBroadcastListener>()->victim = second;
    second->AddComponent<ToolkitBroadcastListener>()->victim = first;
    // Has no victim. Three listeners exist and one is destroyed before its turn, so two calls are
    // expected whichever of the pair is reached first.
    NewObject("Bystander")->AddComponent<ToolkitBroadcastListener>();
    // Raised gives an empty text when nothing was raised.
    EXPECT_EQ(Raised([] { RIRITools::Broadcast(Text("OnLocalize"), nullptr); }), "");
    EXPECT_EQ(ToolkitBroadcastListener::s_Heard, 2) << "one of the pair and the bystander";
}
}
