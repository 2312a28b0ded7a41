/*
 * Runs the engine's player loop against simulated fingers and collects, as plain strings, the
 * events that reach the recorder components. Setup replaces the screen state, points the shared
 * log at the running fixture and builds a canvas and an event system. Press, Move and Lift hand a
 * touch over at once, but the modules react to it in the next Frame. The recorders then write to
 * the log, which TakeLog hands out and empties. Teardown undoes the shared state, because the
 * screen, the touch table and the log pointer outlive a single test.
 */
#include "Tests/ScriptEngine/UI/InteractionTestSupport.h"

#include <map>

#include "Runtime/handheld/TouchInput.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/ui/Canvas.h"

namespace Tests
{
// An entry is the object's name, a space and the event, as in "Target down", so objects in one
// test need different names to be told apart. Events that come while no log is set are dropped.
void LogInteraction(RevazErevav::Component* component, const char* what)
{
    if (g_InteractionLog != nullptr)
        g_InteractionLog->push_back(ScriptRuntime::StringToUTF8(component->get_gameObject()->get_name()) + " " + what);
}

SCRIPT_MEMBERS(PressRecorder)
{
    // The script side learns of the handlers from this list, which repeats the C++ base classes of
    // the recorder. An interface added to one has to be added to the other, together with its
    // method.
    builder.Interface<ES::IPointerEnterHandler>();
    builder.Interface<ES::IPointerExitHandler>();
    builder.Interface<ES::IPointerDownHandler>();
    builder.Interface<ES::IPointerUpHandler>();
    builder.Interface<ES::IPointerClickHandler>();
    SCRIPT_METHOD(OnPointerEnter);
    SCRIPT_METHOD(OnPointerExit);
    SCRIPT_METHOD(OnPointerDown);
    SCRIPT_METHOD(OnPointerUp);
    SCRIPT_METHOD(OnPointerClick);
}

SCRIPT_MEMBERS(DragRecorder)
{
    builder.Interface<ES::IInitializePotentialDragHandler>();
    builder.Interface<ES::IBeginDragHandler>();
    builder.Interface<ES::IDragHandler>();
    builder.Interface<ES::IEndDragHandler>();
    SCRIPT_METHOD(OnInitializePotentialDrag);
    SCRIPT_METHOD(OnBeginDrag);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnEndDrag);
}

SCRIPT_MEMBERS(DropRecorder)
{
    builder.Interface<ES::IDropHandler>();
    SCRIPT_METHOD(OnDrop);
}

SCRIPT_MEMBERS(MoveRecorder)
{
    builder.Interface<ES::IMoveHandler>();
    SCRIPT_METHOD(OnMove);
}

SCRIPT_MEMBERS(SelectionRecorder)
{
    builder.Interface<ES::IUpdateSelectedHandler>();
    builder.Interface<ES::ISubmitHandler>();
    builder.Interface<ES::ICancelHandler>();
    SCRIPT_METHOD(OnUpdateSelected);
    SCRIPT_METHOD(OnSubmit);
    SCRIPT_METHOD(OnCancel);
}
}

namespace ScriptEngineTests
{
namespace SE = RevazErevav;

namespace
{
// Where each image the fixture made has its lower-left corner, in screen pixels.
std::map<SE::Transform*, SE::Vector2>& Origins()
{
    // The map lives as long as the process and is keyed by address. TearDown clears it, so that a
    // later object at a reused address does not inherit an old corner.
    static std::map<SE::Transform*, SE::Vector2> origins;
    return origins;
}
}

UIInteractionTest::UIInteractionTest()
{
    m_View.bounds = {static_cast<double>(kWidth), static_cast<double>(kHeight)};
}

void UIInteractionTest::SetUp()
{
    // A screen manager that already exists is borrowed and left in place; TearDown releases one
    // only if it was made here.
    m_MadeScreenManager = GetScreenManagerPtr() == nullptr;
    if (m_MadeScreenManager)
        CreateScreenManager();
    // Copied before the size is overwritten, so TearDown can put the whole state back.
    m_SavedScreen = GetScreenState();
    GetScreenState().currentWidth = kWidth;
    GetScreenState().currentHeight = kHeight;
    InitInput();
    m_Time->SetFrameTimeStep(1.0f / 30.0f);
    Tests::g_InteractionLog = &m_Log;

    m_CanvasRect = MakeRect("Canvas");
    m_Canvas = m_CanvasRect->get_gameObject()->AddComponent<SE::Canvas>();
    ScriptingObjectToObject<::UI::Canvas>(m_Canvas)->SetRenderMode(::UI::kScreenSpaceOverlay);
    m_Raycaster = Add<SE::UI::GraphicRaycaster>(m_CanvasRect);
    SE::GameObject* systemObject = MakeObject("EventSystem");
    m_EventSystem = systemObject->AddComponent<SE::EventSystems::EventSystem>();
    m_TouchModule = systemObject->AddComponent<SE::EventSystems::TouchInputModule>();
    Origins()[m_CanvasRect] = SE::Vector2(0, 0);
}

void UIInteractionTest::TearDown()
{
    // Fingers a test left down are ended here, before the touch table is reset and the touches
    // themselves are freed.
    for (auto& finger : m_Fingers)
    {
        if (finger->phase < kPlatformTouchEnded)
            Lift(*finger);
    }
    UIScriptSideTest::TearDown();
    Origins().clear();
    ResetTouches();
    // Cleared after the base teardown, so recorders that still fire while objects go away have a
    // log to write to. It must not stay set, since the log is a member of this fixture.
    Tests::g_InteractionLog = nullptr;
    GetScreenState() = m_SavedScreen;
    if (m_MadeScreenManager)
        ReleaseScreenManager();
}

SE::UI::Image* UIInteractionTest::MakeImage(const char* name, float x, float y, float w, float h, SE::Transform* parent)
{
    SE::Transform* under = parent != nullptr ? parent : m_CanvasRect;
    SE::RectTransform* rect = MakeRect(name, under, SE::Vector2(w, h));
    // With anchors and pivot all at the lower left, the anchored position is simply the distance
    // between the two lower-left corners.
    rect->set_anchorMin(SE::Vector2(0, 0));
    rect->set_anchorMax(SE::Vector2(0, 0));
    rect->set_pivot(SE::Vector2(0, 0));
    // The parent has to be the canvas or an image made here, as its corner is looked up in the
    // map. An image at (200, 200) under one at (100, 100) gets the anchored position (100, 100).
    const SE::Vector2 origin = Origins()[under];
    rect->set_anchoredPosition(SE::Vector2(x - origin.x, y - origin.y));
    Origins()[rect] = SE::Vector2(x, y);
    rect->get_gameObject()->AddComponent<SE::CanvasRenderer>();
    return rect->get_gameObject()->AddComponent<SE::UI::Image>();
}

void UIInteractionTest::Frame(float seconds)
{
    m_Time->SetFrameTimeStep(seconds);
    // The touch snapshot comes first, so that touches sent since the last frame are seen by the
    // modules in this one.
    UpdateInputFrame();
    PlayerLoop();
    // Without a device no overlay is drawn; the canvas is brought up to date (its elements
    // numbered) as the draw would.
    ScriptingObjectToObject<::UI::Canvas>(m_Canvas)->PrepareForRendering();
}

void UIInteractionTest::SendTouch(PlatformTouch& touch)
{
    SendTouches(PlatformTouchSet{&touch}, PlatformTouchSet{&touch});
}

PlatformTouch& UIInteractionTest::Press(float x, float y)
{
    // Each touch is allocated on its own, so the reference returned stays valid when the vector
    // grows.
    auto& touch = *m_Fingers.emplace_back(std::make_unique<PlatformTouch>());
    touch.view = &m_View;
    // The window's y runs downwards: screen y 150 becomes 480 - 150 = 330.
    touch.windowLocation = touch.previousWindowLocation = {x, kHeight - y};
    SendTouch(touch);
    return touch;
}

void UIInteractionTest::Move(PlatformTouch& touch, float x, float y)
{
    touch.phase = kPlatformTouchMoved;
    // Saved before the new location overwrites it.
    touch.previousWindowLocation = touch.windowLocation;
    touch.windowLocation = {x, kHeight - y};
    SendTouch(touch);
}

void UIInteractionTest::Lift(PlatformTouch& touch)
{
    touch.phase = kPlatformTouchEnded;
    touch.previousWindowLocation = touch.windowLocation;
    SendTouch(touch);
}

std::vector<std::string> UIInteractionTest::TakeLog()
{
    std::vector<std::string> taken;
    // Swapping empties the log but leaves the vector object in place, so the recorders' pointer to
    // it stays good.
    taken.swap(m_Log);
    return taken;
}
}
