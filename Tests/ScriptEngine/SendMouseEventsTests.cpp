// The mouse messages of scene objects: a press on one object released over another, the hover
// changes between them, a frame in which the GUI used the mouse, which finds no target, and the
// cameras' search for the collider under the pointer.
#include <gtest/gtest.h>

#include <functional>
#include <tuple>
#include <string>
#include <vector>

#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/handheld/InputManager.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Physics2D.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/SendMouseEvents.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/ScriptEngine/UI/InteractionTestSupport.h"

namespace MouseEventTests
{
// What the handlers said, in the order they ran. The tests compare the whole list, so order,
// repeats and missing messages all count.
inline std::vector<std::string> g_Messages;

// Writes down each mouse message its object gets. A second object that hears a message by mistake
// shows up under its own name.
class MouseRecorder : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MouseRecorder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "MouseEventTests", "MouseRecorder")
public:
    // One entry is the object's name, a space and the message, such as "A OnMouseDown".
    void Record(const char* message) { g_Messages.push_back(ScriptRuntime::StringToUTF8(get_name()) + " " + message); }
    void OnMouseDown() { Record("OnMouseDown"); }
    void OnMouseDrag() { Record("OnMouseDrag"); }
    void OnMouseUp() { Record("OnMouseUp"); }
    void OnMouseUpAsButton() { Record("OnMouseUpAsButton"); }
    void OnMouseEnter() { Record("OnMouseEnter"); }
    void OnMouseOver() { Record("OnMouseOver"); }
    void OnMouseExit() { Record("OnMouseExit"); }
};

// Destroys its own game object on the one message named in s_DestroyOn, as a handler that picks
// an object up may.
class MouseDestroyer : public MouseRecorder
{
    SCRIPT_CLASS(MouseDestroyer, MouseRecorder, kGameAssemblyName, "MouseEventTests", "MouseDestroyer")
public:
    static inline std::string s_DestroyOn;
    // Records before it destroys: the entry needs the name of an object that is still there.
    void RecordAndMaybeDestroy(const char* message)
    {
        Record(message);
        if (s_DestroyOn == message)
            RevazErevav::Object::DestroyImmediate(get_gameObject());
    }
    // These two hide the base's handlers rather than override them, since the base's are not
    // virtual. That is why the member list below registers them again for this class.
    void OnMouseEnter() { RecordAndMaybeDestroy("OnMouseEnter"); }
    void OnMouseUpAsButton() { RecordAndMaybeDestroy("OnMouseUpAsButton"); }
};

SCRIPT_MEMBERS(MouseDestroyer)
{
    SCRIPT_METHOD(OnMouseEnter);
    SCRIPT_METHOD(OnMouseUpAsButton);
}

SCRIPT_MEMBERS(MouseRecorder)
{
    SCRIPT_METHOD(OnMouseDown);
    SCRIPT_METHOD(OnMouseDrag);
    SCRIPT_METHOD(OnMouseUp);
    SCRIPT_METHOD(OnMouseUpAsButton);
    SCRIPT_METHOD(OnMouseEnter);
    SCRIPT_METHOD(OnMouseOver);
    SCRIPT_METHOD(OnMouseExit);
}
}

namespace ScriptEngineTests
{
namespace
{
namespace SE = RevazErevav;
using MouseEventTests::g_Messages;
using MouseEventTests::MouseDestroyer;
using MouseEventTests::MouseRecorder;
using Hit = SE::SendMouseEvents::HitInfo;
using Strings = std::vector<std::string>;

// The key the tests hold and release to drive the down, drag and up messages.
constexpr int kMouse0 = 323;

// Hands SendEvents a hit built by hand, so these tests check the order of messages without cameras
// or colliders having to find anything.
class SendMouseEventsTest : public testing::Test
{
protected:
    // Target 0 is A and target 1 is B. The camera is there because a hit without one counts as no
    // hit.
    void SetUp() override
    {
        g_Messages.clear();
        for (const char* name : {"A", "B"})
        {
            SE::GameObject* object = Keep(ScriptNew<SE::GameObject>(Text(name)));
            object->AddComponent(SystemTypeOfClass(ScriptClassOf<MouseRecorder>()));
            m_Targets.push_back(object);
        }
        SE::GameObject* eye = Keep(ScriptNew<SE::GameObject>(Text("Eye")));
        m_Camera = static_cast<SE::Camera*>(eye->AddComponent(SystemTypeOfClass(ScriptClassOf<SE::Camera>())));
    }

    void TearDown() override
    {
        // The slots' history outlives the run: none of this test's objects stays in it.
        SE::SendMouseEvents::DoSendMouseEvents(1, 1);
        // The pressed object is remembered apart from the hovered one and let go when the button
        // is up, so a second call follows the release. The objects are destroyed after both calls,
        // and the list is emptied last because those calls can still add messages.
        input->SetKeyState(kMouse0, false);
        input->ClearFrameState();
        SE::SendMouseEvents::DoSendMouseEvents(1, 1);
        for (SE::GameObject* object : m_Made)
            SE::Object::DestroyImmediate(object);
        g_Messages.clear();
    }

    // Returns its argument, so an object can be made and listed for TearDown in one expression.
    SE::GameObject* Keep(SE::GameObject* object)
    {
        m_Made.push_back(object);
        return object;
    }

    Hit On(int target)
    {
        Hit hit;
        hit.target = m_Targets[target];
        hit.camera = m_Camera;
        return hit;
    }

    // One frame of the 3D slot: the button's state, then the messages.
    Strings Frame(bool held, Hit hit)
    {
        // Cleared before the key is set, so a press or release counts as new in this frame alone.
        // Two calls with held = true therefore give OnMouseDown first and OnMouseDrag next.
        input->ClearFrameState();
        input->SetKeyState(kMouse0, held);
        g_Messages.clear();
        SE::SendMouseEvents::SendEvents(SE::SendMouseEvents::m_HitIndexPhysics3D, hit);
        return g_Messages;
    }

    ScopedManager<InputManager> input{kInputManagerSlot};
    std::vector<SE::GameObject*> m_Made;
    std::vector<SE::GameObject*> m_Targets;
    SE::Camera* m_Camera = nullptr;
};

TEST_F(SendMouseEventsTest, APressReleasedOverAnotherObjectIsNoClick)
{
    // A call that finds no target comes first, so that no earlier hover adds an exit message to
    // the first frame.
    SE::SendMouseEvents::DoSendMouseEvents(1, 1);
    EXPECT_EQ(Frame(true, On(0)), (Strings{"A OnMouseDown", "A OnMouseEnter", "A OnMouseOver"}));
    // The press belongs to A, so A gets the drag although the pointer is over B. The hover moves
    // on its own: A's exit comes before B's enter.
    EXPECT_EQ(Frame(true, On(1)), (Strings{"A OnMouseDrag", "A OnMouseExit", "B OnMouseEnter", "B OnMouseOver"}));
    // Released over B, the press on A ends with OnMouseUp and without OnMouseUpAsButton. B never
    // had the press and hears just the hover.
    EXPECT_EQ(Frame(false, On(1)), (Strings{"A OnMouseUp", "B OnMouseOver"}));

    // B is already hovered, so no second OnMouseEnter comes. Pressed and released on the same
    // object, it gets OnMouseUpAsButton before OnMouseUp.
    EXPECT_EQ(Frame(true, On(1)), (Strings{"B OnMouseDown", "B OnMouseOver"}));
    EXPECT_EQ(Frame(false, On(1)), (Strings{"B OnMouseUpAsButton", "B OnMouseUp", "B OnMouseOver"}));
}

TEST_F(SendMouseEventsTest, WhileTheGUIUsesTheMouseNothingIsUnderIt)
{
    SE::SendMouseEvents::DoSendMouseEvents(1, 1);
    EXPECT_EQ(Frame(true, On(0)), (Strings{"A OnMouseDown", "A OnMouseEnter", "A OnMouseOver"}));
    // This clears the news of the frame but not the held button: the next call gives a drag, not a
    // second press.
    input->ClearFrameState();
    g_Messages.clear();
    SE::SendMouseEvents::DoSendMouseEvents(1, 1);
    EXPECT_EQ(g_Messages, (Strings{"A OnMouseDrag", "A OnMouseExit"}));
    input->ClearFrameState();
    input->SetKeyState(kMouse0, false);
    g_Messages.clear();
    // The hover ended in the call before, so the release leaves A just the end of its press.
    SE::SendMouseEvents::DoSendMouseEvents(1, 1);
    EXPECT_EQ(g_Messages, (Strings{"A OnMouseUp"}));
}

// A handler destroys its object between two messages of one call: the second goes nowhere
// instead of raising (which would end the call and leave the other slots without their messages).
TEST_F(SendMouseEventsTest, AnObjectDestroyedByOneMessageGetsNoFurtherOne)
{
    // Each case gives the message to destroy on, the button state of each frame and what the last
    // frame must say. Without the destruction, the first case would go on to OnMouseOver, and the
    // second to OnMouseUp and OnMouseOver.
    const struct
    {
        const char* destroyOn;
        std::vector<bool> held;
        Strings lastFrame;
    } cases[] = {
        {"OnMouseEnter", {false}, {"C OnMouseEnter"}},
        {"OnMouseUpAsButton", {true, false}, {"C OnMouseUpAsButton"}},
    };
    for (const auto& test : cases)
    {
        // A new object for each case, because the handler destroys the one before.
        SE::GameObject* doomed = Keep(ScriptNew<SE::GameObject>(Text("C")));
        doomed->AddComponent(SystemTypeOfClass(ScriptClassOf<MouseDestroyer>()));
        MouseDestroyer::s_DestroyOn = test.destroyOn;
        Hit onDoomed;
        onDoomed.target = doomed;
        onDoomed.camera = m_Camera;
        Strings heard;
        // Each frame overwrites what was heard, so for {true, false} the press frame is played but
        // just the release frame is compared.
        for (bool held : test.held)
            EXPECT_EQ(RaisedBy([&] { heard = Frame(held, onDoomed); }), "") << test.destroyOn;
        EXPECT_EQ(heard, test.lastFrame) << test.destroyOn;
        // Leaving the destroyed object sends nothing either: no OnMouseExit and no late OnMouseUp.
        EXPECT_EQ(Frame(false, Hit()), Strings{}) << test.destroyOn;
    }
    // The name is static and would outlive this test.
    MouseDestroyer::s_DestroyOn.clear();
}

// SendEvents is reachable by name: called before any frame made the slots it makes them, and a
// slot number outside 0 .. 2 raises instead of reaching past the slots.
TEST_F(SendMouseEventsTest, SendEventsMakesTheSlotsAndRefusesASlotPastThem)
{
    using Events = SE::SendMouseEvents;
    // The slots are static and shared with the other tests, so the arrays are kept here and put
    // back once the new ones have been checked.
    const auto saved = std::make_tuple(Events::m_LastHit, Events::m_MouseDownHit, Events::m_CurrentHit,
                                       Events::m_MouseRayHits2D);
    Events::m_LastHit = nullptr;
    Events::m_MouseDownHit = nullptr;
    Events::m_CurrentHit = nullptr;
    Events::m_MouseRayHits2D = nullptr;
    // No DoSendMouseEvents call comes before this one: SendEvents itself has to make the arrays it
    // reads.
    EXPECT_EQ(Frame(false, On(0)), (Strings{"A OnMouseEnter", "A OnMouseOver"}));
    ASSERT_NE(Events::m_LastHit, nullptr);
    EXPECT_EQ(Events::m_LastHit->GetLength(), 3);
    Frame(false, Hit());
    std::tie(Events::m_LastHit, Events::m_MouseDownHit, Events::m_CurrentHit, Events::m_MouseRayHits2D) = saved;

    g_Messages.clear();
    // One below the range, the first past it, and a number far past it. Finding the exception's
    // name at position 0 checks how the text starts and leaves the rest open.
    for (int32_t slot : {-1, 3, 1 << 30})
        EXPECT_EQ(RaisedBy([&] { Events::SendEvents(slot, On(0)); }).rfind("System.IndexOutOfRangeException", 0), 0u)
            << slot;
    // The slot is refused before a message goes out, although the hit itself is a good one.
    EXPECT_EQ(g_Messages, Strings{});
}

TEST_F(SendMouseEventsTest, HitsCompareByBothReferencesAndADestroyedTargetIsNone)
{
    // The two hits are separate values, so they are equal by the references they hold.
    EXPECT_TRUE(Hit::Compare(On(0), On(0)));
    EXPECT_FALSE(Hit::Compare(On(0), On(1)));
    Hit withoutCamera = On(0);
    withoutCamera.camera = nullptr;
    EXPECT_FALSE(Hit::op_Implicit(withoutCamera));
    EXPECT_FALSE(Hit::op_Implicit(Hit()));
    // Copied while B is alive, so the hit still holds its reference after the object is destroyed.
    Hit gone = On(1);
    SE::Object::DestroyImmediate(m_Targets[1]);
    EXPECT_FALSE(Hit::op_Implicit(gone));
    Hit nothingThere = On(1);
    nothingThere.target = nullptr;
    // With the same camera on both sides, a destroyed target compares equal to a null one.
    EXPECT_TRUE(Hit::Compare(gone, nothingThere));
}

// For each case its own cameras at z = -10 looking along +z (the first one made first) and unit
// boxes at the origin, the pointer where the first camera sees the origin; all switched off when
// the case is done.
class MouseTargetsTest : public UIInteractionTest
{
protected:
    void SetUp() override
    {
        UIInteractionTest::SetUp();
        m_Physics->AwakeFromLoad(kAwakeDefault);
        g_Messages.clear();
    }

    void TearDown() override
    {
        // Comes before the base's TearDown because it still uses the base fixture's input manager.
        ForgetHits();
        g_Messages.clear();
        UIInteractionTest::TearDown();
    }

    // Nothing under the pointer and the button up: no slot remembers this test's objects.
    void ForgetHits()
    {
        m_Input->ClearFrameState();
        m_Input->SetKeyState(kMouse0, false);
        SE::SendMouseEvents::DoSendMouseEvents(1, 1);
    }

    // Everything made here goes into the case's list, which EndCase switches off. A null parent
    // makes a root object.
    SE::GameObject* MakeTarget(const char* name, SE::GameObject* parent = nullptr)
    {
        SE::GameObject* object = MakeObject(name, parent != nullptr ? parent->get_transform() : nullptr);
        object->AddComponent(SystemTypeOfClass(ScriptClassOf<MouseRecorder>()));
        m_CaseObjects.push_back(object);
        return object;
    }

    // The box has a recorder of its own, so under a rigid body the test can tell whether the box
    // or the body was addressed.
    SE::GameObject* MakeBox(SE::GameObject* parent = nullptr)
    {
        SE::GameObject* box = MakeTarget("Box", parent);
        box->AddComponent<SE::BoxCollider>();
        return box;
    }

    SE::GameObject* MakeFlatBox(SE::GameObject* parent = nullptr)
    {
        SE::GameObject* box = MakeTarget("FlatBox", parent);
        box->AddComponent<SE::BoxCollider2D>();
        return box;
    }

    SE::Camera* MakeCamera(float depth)
    {
        SE::GameObject* eye = MakeObject("Eye");
        m_CaseObjects.push_back(eye);
        eye->get_transform()->set_position(SE::Vector3(0, 0, -10));
        SE::Camera* camera = eye->AddComponent<SE::Camera>();
        camera->set_depth(depth);
        // True just when the camera is the first object of its case, so a case has to make its
        // camera before its boxes; otherwise the pointer stays where an earlier case put it. The
        // point is taken before the case changes the camera's rectangle.
        if (m_CaseObjects.size() == 1)
            m_Pointer = camera->WorldToScreenPoint(SE::Vector3(0, 0, 0));
        return camera;
    }

    // One call with the pointer where the first camera, as it was made, saw the origin, and
    // the button up.
    Strings PointAtTheOrigin()
    {
        m_Input->ClearFrameState();
        m_Input->m_MousePosition[0] = m_Pointer.x;
        m_Input->m_MousePosition[1] = m_Pointer.y;
        g_Messages.clear();
        // With 0 as the first argument the cameras look for a target; the calls that pass 1 find
        // none.
        SE::SendMouseEvents::DoSendMouseEvents(0, 1);
        return g_Messages;
    }

    // The hits are forgotten while the objects are still active. Switching them off keeps old
    // cameras and boxes out of the next case's search, and the emptied list lets that case's first
    // camera set the pointer again.
    void EndCase()
    {
        ForgetHits();
        for (SE::GameObject* object : m_CaseObjects)
            object->SetActive(false);
        m_CaseObjects.clear();
    }

    ScopedManager<PhysicsManager> m_Physics{kPhysicsManagerSlot};
    std::vector<SE::GameObject*> m_CaseObjects;
    SE::Vector3 m_Pointer;
};

TEST_F(MouseTargetsTest, TheLastCameraToHitDecidesAndLayersOutsideItsMasksAreNotHit)
{
    const Strings onBox{"Box OnMouseEnter", "Box OnMouseOver"};
    // A later camera that sees no layer at all: it misses whatever lies in front.
    const auto blindCamera = [this](SE::CameraClearFlags flags) {
        // Depth 1 puts it after the case's own camera, which has depth 0.
        SE::Camera* camera = MakeCamera(1);
        camera->set_cullingMask(0);
        camera->set_clearFlags(flags);
    };
    const struct
    {
        const char* what;
        std::function<void()> build;
        Strings expected;
    } cases[] = {
        {"a box in front of the camera",
         [&] {
             MakeCamera(0);
             MakeBox();
         },
         onBox},
        {"a box on layer 2",
         [&] {
             // No mask is set here: layer 2 is missed by a camera left as it was made.
             MakeCamera(0);
             MakeBox()->set_layer(2);
         },
         {}},
        {"a box on a layer the culling mask leaves out",
         [&] {
             // Every bit but bit 8, the layer the box is on.
             MakeCamera(0)->set_cullingMask(~(1 << 8));
             MakeBox()->set_layer(8);
         },
         {}},
        {"a box on a layer the event mask leaves out",
         [&] {
             // The culling mask still has layer 8, so being visible is not enough: the layer must
             // be in both masks.
             MakeCamera(0)->set_eventMask(~(1 << 8));
             MakeBox()->set_layer(8);
         },
         {}},
        {"a camera whose event mask is 0",
         [&] {
             MakeCamera(0)->set_eventMask(0);
             MakeBox();
         },
         {}},
        {"a pointer outside the camera's rectangle",
         [&] {
             // The left quarter of the window, which the window's centre (the pointer) is not in.
             MakeCamera(0)->set_rect(SE::Rect(0, 0, 0.25f, 1));
             MakeBox();
         },
         {}},
        {"a box under a rigid body",
         [&] {
             MakeCamera(0);
             SE::GameObject* body = MakeTarget("Body");
             body->AddComponent<SE::Rigidbody>();
             // Both objects have recorders, and the expected list names the body alone: the
             // message goes to the rigid body above the collider.
             MakeBox(body);
         },
         {"Body OnMouseEnter", "Body OnMouseOver"}},
        {"a 2D box",
         [&] {
             MakeCamera(0);
             MakeFlatBox();
         },
         {"FlatBox OnMouseEnter", "FlatBox OnMouseOver"}},
        {"a 2D box under a 2D rigid body",
         [&] {
             MakeCamera(0);
             SE::GameObject* body = MakeTarget("Body");
             body->AddComponent<SE::Rigidbody2D>();
             MakeFlatBox(body);
         },
         {"Body OnMouseEnter", "Body OnMouseOver"}},
        {"a 2D box on layer 2",
         [&] {
             MakeCamera(0);
             MakeFlatBox()->set_layer(2);
         },
         {}},
        {"a 3D and a 2D box, each in its own slot",
         [&] {
             // Both boxes are hovered in the same call, and the 3D slot's messages come before the
             // 2D slot's.
             MakeCamera(0);
             MakeBox();
             MakeFlatBox();
         },
         {"Box OnMouseEnter", "Box OnMouseOver", "FlatBox OnMouseEnter", "FlatBox OnMouseOver"}},
        {"a later camera that misses and clears to a colour",
         [&] {
             MakeCamera(0);
             MakeBox();
             MakeFlatBox();
             // Clearing to a colour paints over what the first camera drew, so its 3D hit and its
             // 2D hit are both dropped.
             blindCamera(SE::CameraClearFlags::SolidColor);
         },
         {}},
        {"a later camera that misses and clears only depth",
         [&] {
             MakeCamera(0);
             MakeBox();
             // Clearing depth leaves the first camera's picture in place, so its hit stands.
             blindCamera(SE::CameraClearFlags::Depth);
         },
         onBox},
    };
    // EXPECT_EQ does not leave the loop, so EndCase also runs after a mismatch and the next case
    // starts with an empty scene.
    for (const auto& test : cases)
    {
        test.build();
        EXPECT_EQ(PointAtTheOrigin(), test.expected) << test.what;
        EndCase();
    }
}
}
}
