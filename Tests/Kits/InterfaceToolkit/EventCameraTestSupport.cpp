/*
 * Sets up a small running player for the event camera's tests and puts the engine's global state
 * back afterwards. A pushed touch waits in SDL's queue until Frame runs a host turn, passes
 * through the dispatcher and EventCameraResponder into the touch table, and is read by the event
 * camera during the player loop. The messages that result are logged by EventProbe. Host saves the
 * screen, window and callback state before it changes them; the fixture's constructor then
 * replaces the clock, the graphics device and missing managers. Teardown has to destroy the
 * objects first and let Host go last.
 */
#include "Tests/Kits/InterfaceToolkit/EventCameraTestSupport.h"

#include <SDL2/SDL.h>

#include <cstdio>

#include "Platform/Host/HostApplication.h"
#include "Platform/Host/HostCallbacks.h"
#include "Platform/Touch/TouchDispatcher.h"
#include "Kits/InterfaceToolkit/Internal/RIRITools.h"
#include "Runtime/camera/RenderManager.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/core/time/TimeSinceStartup.h"
#include "Runtime/dynamics/PhysicsManager.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "Runtime/handheld/TouchInput.h"
#include "Runtime/player/PlayerLoop.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "Tests/Support/HeadlessSDL.h"
#include "Tests/Support/IdleApplicationDelegate.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace SE = RevazErevav;

namespace ToolkitTests
{
// The key and axis queries the event camera is given instead of the engine's.
class EventCameraTestInput : public ScriptObject
{
    // Has no methods in its body: the free functions TestKeyDown, TestKeyUp, TestKey and TestAxis
    // are registered on it at the end, so that script delegates can point to them.
    SCRIPT_CLASS(EventCameraTestInput, ScriptObject, kGameAssemblyName, "ToolkitTests", "EventCameraTestInput")
};
}

namespace
{
// Test time in seconds. Only Frame moves it, so time stands still between frames however long the
// machine takes.
struct EventTestClock
{
    double now = 0.0;
};
EventTestClock s_EventClock;

double EventClockNow()
{
    return s_EventClock.now;
}

bool TestKeyDown(SE::KeyCode key);
bool TestKeyUp(SE::KeyCode key);
bool TestKey(SE::KeyCode key);
float TestAxis(ScriptString* name);

// Every batch straight into the engine's touch table, as the main view does.
class EventCameraResponder : public TouchResponder
{
public:
    void TouchesBegan(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { SendTouches(touches, all); }
    void TouchesMoved(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { SendTouches(touches, all); }
    void TouchesEnded(const PlatformTouchSet& touches, const PlatformTouchSet& all) override { SendTouches(touches, all); }
    void TouchesCancelled(const PlatformTouchSet& touches, const PlatformTouchSet& all) override
    {
        SendTouches(touches, all);
    }
};

// Returns true only when it created the manager. The caller has to keep that answer, because a
// manager that was there before must not be dropped at the end.
template <class T>
bool MakeManagerIfMissing(int slot)
{
    if (GetManagerFromContext(slot) != nullptr)
        return false;
    SetManagerInContext(slot, CreateObjectOfType<T>(kMemManager));
    return true;
}

void DropManager(int slot)
{
    DestroySingleObject(GetManagerFromContext(slot));
    // The slot must not keep the destroyed manager: an empty slot is what makes the next
    // MakeManagerIfMissing create a new one.
    SetManagerInContext(slot, nullptr);
}

// Looks for the registered name, which differs from the C++ function's: "KeyDown" leads to
// TestKeyDown.
const ScriptMethod* TestInputMethod(const char* name)
{
    ScriptClass* klass = ScriptClassOf<ToolkitTests::EventCameraTestInput>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
        if (std::string(ScriptRuntime::MethodGetName(ScriptRuntime::ClassGetMethod(klass, i))) == name)
            return ScriptRuntime::ClassGetMethod(klass, i);
    return nullptr;
}
}

namespace ToolkitTests
{
// The order of the members matters, since they are initialised from top to bottom. The saved
// values are read before the application is built, and delegate comes before application, which
// receives it in its constructor.
struct EventCameraTest::Host
{
    Host() : application(delegate, true)
    {
        mainView.bounds = {320, 240};
        ResetScreenState();
        // The size goes in after the reset, which would otherwise discard it.
        GetScreenState().currentWidth = 320;
        GetScreenState().currentHeight = 240;
        InitInput();
        // Cameras render into the window's rectangle.
        GetRenderManager().SetWindowRect(Rectf{0.0f, 0.0f, 320.0f, 240.0f});
        dispatcher.SetMainView(&mainView, &responder);
        application.Launch();
    }
    // The body runs before any member is destroyed, so touches are reset and the globals restored
    // while the application, views and dispatcher still exist.
    ~Host()
    {
        ResetTouches();
        GetRenderManager().SetWindowRect(savedWindow);
        SetDarevHostCallbacks(savedHost);
        GetScreenState() = savedState;
    }

    ScopedScreenManager screen{320, 240};
    const ScreenState savedState = GetScreenState();
    const DarevHostCallbacks savedHost = GetDarevHostCallbacks();
    const Rectf savedWindow = GetRenderManager().GetWindowRect();
    HeadlessSDL sdl;
    IdleApplicationDelegate delegate;
    HostApplication application;
    EventCameraResponder responder;
    TouchDispatcher dispatcher;
    HostView mainView;
    RecordingGfxDevice device;
    // Filled in by the fixture, not by Host: the device to put back, and below it whether each
    // manager was created here.
    GfxDevice* previousDevice = nullptr;
    bool madeInput = false;
    bool madePhysics = false;
};

std::string EventProbe::NameOf(SE::GameObject* go)
{
    // A null or already destroyed object is logged as "None", so its name is never asked for.
    return SE::Object::op_Implicit(go) ? UTF8(go->get_name()) : std::string("None");
}

void EventProbe::Log(const char* message, const std::string& argument)
{
    // The argument brings its own space, so an empty one leaves none behind: "Box OnPress True",
    // but "Box OnClick".
    s_Heard.push_back(NameOf(get_gameObject()) + " " + message + (argument.empty() ? "" : " " + argument));
}

void EventProbe::OnClick()
{
    Log("OnClick", "");
    // Sent from inside the click's own handler. If it were delivered, "OnTooltip True" would
    // follow the click in the log.
    if (notifyOnClick)
        UICamera::Notify(get_gameObject(), UICameraMessages::OnTooltip(), UICameraMessages::Box(true));
}

void EventProbe::OnDrag(SE::Vector2 delta)
{
    char text[64];
    // One fixed decimal keeps the text comparable: a delta of (3, -4.5) reads "(3.0, -4.5)".
    std::snprintf(text, sizeof(text), "(%.1f, %.1f)", delta.x, delta.y);
    Log("OnDrag", text);
}

EventCameraTest::EventCameraTest() : m_Host(std::make_unique<Host>())
{
    // The log, key sets and axes are static and shared by every test, so each test starts by
    // emptying them.
    EventProbe::s_Heard.clear();
    s_KeysDown.clear();
    s_KeysUp.clear();
    s_KeysHeld.clear();
    s_Vertical = s_Horizontal = 0.0f;
    s_EventClock = EventTestClock();
    // The test clock is installed before the time manager is reset, so the manager starts from 0.
    // Both updates read that same value, since no frame has run yet.
    SetTimeSinceStartupFunction(&EventClockNow);
    TimeManager& time = GetTimeManager();
    time.ResetTime();
    time.Update();
    time.Update();
    // The old device has to be noted before it is replaced, as the destructor hands it back.
    m_Host->previousDevice = GetGfxDevicePointer();
    SetGfxDevice(&m_Host->device);
    m_Host->madeInput = MakeManagerIfMissing<InputManager>(kInputManagerSlot);
    // The event camera's ray casts go through the physics manager.
    m_Host->madePhysics = MakeManagerIfMissing<PhysicsManager>(kPhysicsManagerSlot);

    SE::GameObject* cameraObject = NewObject("Camera");
    cameraObject->get_transform()->set_position(SE::Vector3(0.0f, 0.0f, -10.0f));
    camera = cameraObject->AddComponent<SE::Camera>();
    camera->set_orthographic(true);
    // The orthographic size is half the height of the view. 120 covers the 240 pixels, so one
    // world unit is one pixel: world (10, -20) shows at pixel (170, 100).
    camera->set_orthographicSize(120.0f);
    events = cameraObject->AddComponent<UICamera>();
    // These queries belong to the class, not to this camera, and the functions behind them are
    // static, hence the null target.
    UICamera::GetKeyDown = ScriptDelegateCreate<UICamera::GetKeyStateFunc>(nullptr, TestInputMethod("KeyDown"));
    UICamera::GetKeyUp = ScriptDelegateCreate<UICamera::GetKeyStateFunc>(nullptr, TestInputMethod("KeyUp"));
    UICamera::GetKey = ScriptDelegateCreate<UICamera::GetKeyStateFunc>(nullptr, TestInputMethod("Key"));
    UICamera::GetAxis = ScriptDelegateCreate<UICamera::GetAxisFunc>(nullptr, TestInputMethod("Axis"));
}

// Tears down in the order of dependence: objects while managers and device still exist, then the
// input state, then the managers made here, then the device.
EventCameraTest::~EventCameraTest()
{
    for (SE::GameObject* go : m_Objects)
        if (SE::Object::op_Implicit(go))
            SE::Object::DestroyImmediate(go);
    // What the controls destroyed while playing (a text field's caret texture, say) goes at the
    // frame's end: the frame ends here, so nothing outlives the test.
    for (int round = 0; round < 3; ++round)
        GetDelayedCallManager().Update(kRunFixedFrameRate | kRunDynamicFrameRate);
    ResetEventCameraClassState();
    InputManager& input = GetInputManager();
    // The same key state that Mouse writes, released here in case a test ends with the button
    // held.
    input.SetKeyState(323, false);
    input.ClearFrameState();
    if (m_Host->madeInput)
        DropManager(kInputManagerSlot);
    if (m_Host->madePhysics)
        DropManager(kPhysicsManagerSlot);
    // The recording device belongs to m_Host, which is destroyed after this body, so the engine
    // must stop using it now.
    SetGfxDevice(m_Host->previousDevice);
    GetTimeManager().ResetTime();
    SetTimeSinceStartupFunction(nullptr);
    EventProbe::s_Heard.clear();
    s_KeysDown.clear();
    s_KeysUp.clear();
    s_KeysHeld.clear();
    s_Vertical = s_Horizontal = 0.0f;
}

SE::GameObject* EventCameraTest::NewObject(const char* name, SE::GameObject* parent)
{
    SE::GameObject* go = ScriptNew<SE::GameObject>(Text(name));
    // Every object made through here is destroyed by the destructor, so tests need no cleanup of
    // their own.
    m_Objects.push_back(go);
    if (parent != nullptr)
        go->get_transform()->set_parent(parent->get_transform());
    return go;
}

ToolkitTestQuad* EventCameraTest::NewWidgetTarget(const char* name, SE::GameObject* parent, float x, float y,
                                                  int32_t width, int32_t height, int32_t depth)
{
    SE::GameObject* go = NewObject(name, parent);
    go->get_transform()->set_localPosition(SE::Vector3(x, y, 0.0f));
    // Off while it is set up, so that it joins its panel as it would from a scene.
    go->SetActive(false);
    auto* quad = go->AddComponent<ToolkitTestQuad>();
    quad->set_depth(depth);
    quad->SetDimensions(width, height);
    go->SetActive(true);
    // Comes after SetDimensions because the collider takes its size from the widget.
    RIRITools::AddWidgetCollider(go);
    go->AddComponent<EventProbe>();
    return quad;
}

SE::GameObject* EventCameraTest::NewTarget(const char* name, float x, float y, float width, float height)
{
    SE::GameObject* go = NewObject(name);
    go->get_transform()->set_position(SE::Vector3(x, y, 0.0f));
    auto* box = go->AddComponent<SE::BoxCollider>();
    // A depth of 1 around z = 0 gives the camera's rays, which start at z = -10, a solid box to
    // hit.
    box->set_size(SE::Vector3(width, height, 1.0f));
    go->AddComponent<EventProbe>();
    return go;
}

void EventCameraTest::Frame()
{
    // The order carries the input through: the host turn turns queued events into touches, the
    // input step takes them up, and only then does the player loop let the event camera see them.
    m_Host->application.RunOneTurn();
    UpdateInputFrame();
    // Advancing before the loop makes this very frame last frameTime; with the default 0.1, three
    // frames bring the clock to 0.3.
    s_EventClock.now += frameTime;
    ASSERT_TRUE(PlayerLoop());
    // Key down and key up last for one frame. s_KeysHeld is left alone, so a held key stays down
    // until the test removes it.
    s_KeysDown.clear();
    s_KeysUp.clear();
}

void EventCameraTest::Frames(int count)
{
    for (int i = 0; i < count; ++i)
        Frame();
}

namespace
{
// Only queues the event, which SDL copies; nothing reaches the engine before the next Frame.
void PushMouseButton(uint32_t type, int x, int y)
{
    SDL_Event event{};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}
}

void EventCameraTest::TouchDown(int x, int y)
{
    PushMouseButton(SDL_MOUSEBUTTONDOWN, x, y);
}

void EventCameraTest::TouchMove(int x, int y)
{
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    // The motion has to claim a held left button to count as a finger that drags.
    event.motion.state = SDL_BUTTON_LMASK;
    event.motion.x = x;
    event.motion.y = y;
    SDL_PushEvent(&event);
}

void EventCameraTest::TouchUp(int x, int y)
{
    PushMouseButton(SDL_MOUSEBUTTONUP, x, y);
}

void EventCameraTest::Mouse(float x, float y, bool down)
{
    // Bypasses SDL, so it does not wait for the host turn. y counts from the bottom here but from
    // the top for touches: a mouse at y = 140 and a touch at y = 100 are at the same height.
    InputManager& input = GetInputManager();
    input.m_MousePosition[0] = x;
    input.m_MousePosition[1] = y;
    input.SetKeyState(323, down);
}
}

namespace
{
bool TestKeyDown(SE::KeyCode key)
{
    return ToolkitTests::EventCameraTest::s_KeysDown.count(static_cast<int32_t>(key)) != 0;
}
bool TestKeyUp(SE::KeyCode key)
{
    return ToolkitTests::EventCameraTest::s_KeysUp.count(static_cast<int32_t>(key)) != 0;
}
bool TestKey(SE::KeyCode key)
{
    return ToolkitTests::EventCameraTest::s_KeysHeld.count(static_cast<int32_t>(key)) != 0;
}
float TestAxis(ScriptString* name)
{
    const std::string axis = ToolkitTests::UTF8(name);
    if (axis == "Vertical")
        return ToolkitTests::EventCameraTest::s_Vertical;
    if (axis == "Horizontal")
        return ToolkitTests::EventCameraTest::s_Horizontal;
    // Any other axis name reads as at rest.
    return 0.0f;
}
}

// Messages find the probe's handlers by these names, so a handler left out here would never be
// logged.
SCRIPT_MEMBERS(ToolkitTests::EventProbe)
{
    SCRIPT_FIELD(notifyOnClick);
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnScroll);
    SCRIPT_METHOD(OnDragStart);
    SCRIPT_METHOD(OnDragOver);
    SCRIPT_METHOD(OnDragOut);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnDragEnd);
    SCRIPT_METHOD(OnDrop);
    SCRIPT_METHOD(OnKey);
    SCRIPT_METHOD(OnTooltip);
}

SCRIPT_MEMBERS(ToolkitTests::EventCameraTestInput)
{
    // These names are what TestInputMethod searches for when the fixture builds the four
    // delegates.
    builder.Method<&TestKeyDown>("KeyDown");
    builder.Method<&TestKeyUp>("KeyUp");
    builder.Method<&TestKey>("Key");
    builder.Method<&TestAxis>("Axis");
}
