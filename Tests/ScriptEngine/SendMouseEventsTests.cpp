// The mouse messages of scene objects: a press on one object released over another, the hover
// changes between them, and a frame in which the GUI used the mouse, which finds no target.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Runtime/handheld/InputManager.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/SendMouseEvents.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

namespace MouseEventTests
{
inline std::vector<std::string> g_Messages;

class MouseRecorder : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(MouseRecorder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "MouseEventTests", "MouseRecorder")
public:
    void Record(const char* message) { g_Messages.push_back(ScriptRuntime::StringToUTF8(get_name()) + " " + message); }
    void OnMouseDown() { Record("OnMouseDown"); }
    void OnMouseDrag() { Record("OnMouseDrag"); }
    void OnMouseUp() { Record("OnMouseUp"); }
    void OnMouseUpAsButton() { Record("OnMouseUpAsButton"); }
    void OnMouseEnter() { Record("OnMouseEnter"); }
    void OnMouseOver() { Record("OnMouseOver"); }
    void OnMouseExit() { Record("OnMouseExit"); }
};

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
using MouseEventTests::MouseRecorder;
using Hit = SE::SendMouseEvents::HitInfo;
using Strings = std::vector<std::string>;

constexpr int kMouse0 = 323;

class SendMouseEventsTest : public testing::Test
{
protected:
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
        input->SetKeyState(kMouse0, false);
        input->ClearFrameState();
        SE::SendMouseEvents::DoSendMouseEvents(1, 1);
        for (SE::GameObject* object : m_Made)
            SE::Object::DestroyImmediate(object);
        g_Messages.clear();
    }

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
    SE::SendMouseEvents::DoSendMouseEvents(1, 1);
    EXPECT_EQ(Frame(true, On(0)), (Strings{"A OnMouseDown", "A OnMouseEnter", "A OnMouseOver"}));
    EXPECT_EQ(Frame(true, On(1)), (Strings{"A OnMouseDrag", "A OnMouseExit", "B OnMouseEnter", "B OnMouseOver"}));
    EXPECT_EQ(Frame(false, On(1)), (Strings{"A OnMouseUp", "B OnMouseOver"}));

    EXPECT_EQ(Frame(true, On(1)), (Strings{"B OnMouseDown", "B OnMouseOver"}));
    EXPECT_EQ(Frame(false, On(1)), (Strings{"B OnMouseUpAsButton", "B OnMouseUp", "B OnMouseOver"}));
}

TEST_F(SendMouseEventsTest, WhileTheGUIUsesTheMouseNothingIsUnderIt)
{
    SE::SendMouseEvents::DoSendMouseEvents(1, 1);
    EXPECT_EQ(Frame(true, On(0)), (Strings{"A OnMouseDown", "A OnMouseEnter", "A OnMouseOver"}));
    input->ClearFrameState();
    g_Messages.clear();
    SE::SendMouseEvents::DoSendMouseEvents(1, 1);
    EXPECT_EQ(g_Messages, (Strings{"A OnMouseDrag", "A OnMouseExit"}));
    input->ClearFrameState();
    input->SetKeyState(kMouse0, false);
    g_Messages.clear();
    SE::SendMouseEvents::DoSendMouseEvents(1, 1);
    EXPECT_EQ(g_Messages, (Strings{"A OnMouseUp"}));
}

TEST_F(SendMouseEventsTest, HitsCompareByBothReferencesAndADestroyedTargetIsNone)
{
    EXPECT_TRUE(Hit::Compare(On(0), On(0)));
    EXPECT_FALSE(Hit::Compare(On(0), On(1)));
    Hit withoutCamera = On(0);
    withoutCamera.camera = nullptr;
    EXPECT_FALSE(Hit::op_Implicit(withoutCamera));
    EXPECT_FALSE(Hit::op_Implicit(Hit()));
    Hit gone = On(1);
    SE::Object::DestroyImmediate(m_Targets[1]);
    EXPECT_FALSE(Hit::op_Implicit(gone));
    Hit nothingThere = On(1);
    nothingThere.target = nullptr;
    EXPECT_TRUE(Hit::Compare(gone, nothingThere));
}
}
}
