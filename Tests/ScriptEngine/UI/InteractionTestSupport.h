// Shared by the UI interaction tests: a 640 x 480 screen with an overlay canvas (its graphic
// raycaster) and an event system with a touch module, fingers sent to the engine's touch table
// as the platform sends them (view points equal screen pixels, y downwards), frames through the
// player loop on a fixed frame time, and recorders that log the pointer events they get.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Platform/Touch/PlatformTouch.h"
#include "Runtime/handheld/InputManager.h"
#include "Runtime/handheld/ScreenManagerIPhone.h"
#include "ScriptEngine/EventSystems/EventInterfaces.h"
#include "ScriptEngine/EventSystems/InputModules.h"
#include "ScriptEngine/EventSystems/Raycasters.h"
#include "ScriptEngine/UI/Image.h"
#include "Tests/ScriptEngine/UI/UIScriptTestSupport.h"

namespace Tests
{
namespace ES = RevazErevav::EventSystems;

// The log every recorder writes to; set by the fixture while a test runs.
inline std::vector<std::string>* g_InteractionLog = nullptr;
void LogInteraction(RevazErevav::Component* component, const char* what);

// Enter, exit, down, up and click.
class PressRecorder : public RevazErevav::ScriptBehaviour,
                      public virtual ES::IPointerEnterHandler,
                      public virtual ES::IPointerExitHandler,
                      public virtual ES::IPointerDownHandler,
                      public virtual ES::IPointerUpHandler,
                      public virtual ES::IPointerClickHandler
{
    SCRIPT_CLASS(PressRecorder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "PressRecorder")
public:
    int32_t lastClickCount = 0;
    void OnPointerEnter(ES::PointerEventData*) override { LogInteraction(this, "enter"); }
    void OnPointerExit(ES::PointerEventData*) override { LogInteraction(this, "exit"); }
    void OnPointerDown(ES::PointerEventData*) override { LogInteraction(this, "down"); }
    void OnPointerUp(ES::PointerEventData*) override { LogInteraction(this, "up"); }
    void OnPointerClick(ES::PointerEventData* data) override
    {
        lastClickCount = data->clickCount;
        LogInteraction(this, "click");
    }
};

// The drag events; drags themselves are counted, not logged.
class DragRecorder : public RevazErevav::ScriptBehaviour,
                     public virtual ES::IInitializePotentialDragHandler,
                     public virtual ES::IBeginDragHandler,
                     public virtual ES::IDragHandler,
                     public virtual ES::IEndDragHandler
{
    SCRIPT_CLASS(DragRecorder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "DragRecorder")
public:
    int32_t drags = 0;
    void OnInitializePotentialDrag(ES::PointerEventData*) override {}
    void OnBeginDrag(ES::PointerEventData*) override { LogInteraction(this, "begin drag"); }
    void OnDrag(ES::PointerEventData*) override { ++drags; }
    void OnEndDrag(ES::PointerEventData*) override { LogInteraction(this, "end drag"); }
};

class DropRecorder : public RevazErevav::ScriptBehaviour, public virtual ES::IDropHandler
{
    SCRIPT_CLASS(DropRecorder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "DropRecorder")
public:
    void OnDrop(ES::PointerEventData*) override { LogInteraction(this, "drop"); }
};

// Move events.
class MoveRecorder : public RevazErevav::ScriptBehaviour, public virtual ES::IMoveHandler
{
    SCRIPT_CLASS(MoveRecorder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "MoveRecorder")
public:
    void OnMove(ES::AxisEventData* data) override
    {
        LogInteraction(this, data->moveDir == ES::MoveDirection::Right ? "move right" : "move");
    }
};

// The selection's events: updates, submits and cancels.
class SelectionRecorder : public RevazErevav::ScriptBehaviour,
                          public virtual ES::IUpdateSelectedHandler,
                          public virtual ES::ISubmitHandler,
                          public virtual ES::ICancelHandler
{
    SCRIPT_CLASS(SelectionRecorder, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Tests", "SelectionRecorder")
public:
    void OnUpdateSelected(ES::BaseEventData*) override { LogInteraction(this, "update"); }
    void OnSubmit(ES::BaseEventData*) override { LogInteraction(this, "submit"); }
    void OnCancel(ES::BaseEventData*) override { LogInteraction(this, "cancel"); }
};
}

namespace ScriptEngineTests
{
class UIInteractionTest : public UIScriptSideTest
{
protected:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 480;

    UIInteractionTest();
    void SetUp() override;
    void TearDown() override;

    // An image under the canvas covering x..x+w, y..y+h in screen pixels (origin bottom-left).
    RevazErevav::UI::Image* MakeImage(const char* name, float x, float y, float w, float h,
                                      RevazErevav::Transform* parent = nullptr);
    // One frame of the given length: the touch table's snapshot, then the player loop.
    void Frame(float seconds = 1.0f / 30.0f);
    // A finger down at screen pixel (x, y), moved, lifted; each sent at once.
    PlatformTouch& Press(float x, float y);
    void Move(PlatformTouch& touch, float x, float y);
    void Lift(PlatformTouch& touch);
    // The log, emptied.
    std::vector<std::string> TakeLog();

    ScopedManager<InputManager> m_Input{kInputManagerSlot};
    RevazErevav::Canvas* m_Canvas = nullptr;
    RevazErevav::RectTransform* m_CanvasRect = nullptr;
    RevazErevav::UI::GraphicRaycaster* m_Raycaster = nullptr;
    RevazErevav::EventSystems::EventSystem* m_EventSystem = nullptr;
    RevazErevav::EventSystems::TouchInputModule* m_TouchModule = nullptr;
    std::vector<std::string> m_Log;

private:
    void SendTouch(PlatformTouch& touch);

    HostView m_View;
    bool m_MadeScreenManager = false;
    ScreenState m_SavedScreen{};
    std::vector<std::unique_ptr<PlatformTouch>> m_Fingers;
};
}
