// The event camera's tests: a 320x240 screen seen by an orthographic camera at (0, 0, -10) with
// an event camera on it (pixel (160 + x, 120 + y) is world (x, y)), frames run through the player
// loop on a recording device with a test clock, touches pushed through SDL as the host receives
// them, the mouse written into the input manager, keys and axes fed through the event camera's
// replaceable queries, and the messages objects hear logged as text.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "Tests/Kits/InterfaceToolkit/PanelTestSupport.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Kits/InterfaceToolkit/ToolkitTestSupport.h"

namespace ToolkitTests
{
// Logs every event message it hears as "<object> <message>[ <argument>]".
class EventProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(EventProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "ToolkitTests", "EventProbe")
public:
    void OnPress(bool pressed) { Log("OnPress", pressed ? "True" : "False"); }
    void OnClick();
    void OnDoubleClick() { Log("OnDoubleClick", ""); }
    void OnHover(bool over) { Log("OnHover", over ? "True" : "False"); }
    void OnSelect(bool selected) { Log("OnSelect", selected ? "True" : "False"); }
    void OnScroll(float delta) { Log("OnScroll", std::to_string(delta)); }
    void OnDragStart() { Log("OnDragStart", ""); }
    void OnDragOver(RevazErevav::GameObject* go) { Log("OnDragOver", NameOf(go)); }
    void OnDragOut(RevazErevav::GameObject* go) { Log("OnDragOut", NameOf(go)); }
    void OnDrag(RevazErevav::Vector2 delta);
    void OnDragEnd() { Log("OnDragEnd", ""); }
    void OnDrop(RevazErevav::GameObject* go) { Log("OnDrop", NameOf(go)); }
    void OnKey(RevazErevav::KeyCode key) { Log("OnKey", std::to_string(static_cast<int32_t>(key))); }
    void OnTooltip(bool show) { Log("OnTooltip", show ? "True" : "False"); }

    // Set: its click notifies its own object, which must be dropped.
    bool notifyOnClick = false;

    static std::string NameOf(RevazErevav::GameObject* go);
    static inline std::vector<std::string> s_Heard;

private:
    void Log(const char* message, const std::string& argument);
};

class EventCameraTest : public testing::Test
{
protected:
    EventCameraTest();
    ~EventCameraTest() override;

    // A game object at (x, y) with a box collider of that size and a probe; tracked for the end.
    RevazErevav::GameObject* NewTarget(const char* name, float x, float y, float width, float height);
    RevazErevav::GameObject* NewObject(const char* name, RevazErevav::GameObject* parent = nullptr);
    // A quad widget of that size and depth at (x, y) under parent, its collider fitted to it, with a
    // probe.
    ToolkitTestQuad* NewWidgetTarget(const char* name, RevazErevav::GameObject* parent, float x, float y,
                                     int32_t width, int32_t height, int32_t depth);

    // One host turn for the pushed events, the engine's input step, then one player-loop frame
    // with the clock advanced by frameTime.
    void Frame();
    void Frames(int count);
    // The window's point (x, y) from the top left is screen pixel (x, 240 - y).
    void TouchDown(int x, int y);
    void TouchMove(int x, int y);
    void TouchUp(int x, int y);
    // The mouse at screen pixel (x, y), button 0 held or not, for the next frame.
    void Mouse(float x, float y, bool down);
public:
    // Keys that went down or up in the next frame (and the held ones), and axis values.
    static inline std::set<int32_t> s_KeysDown, s_KeysUp, s_KeysHeld;
    static inline float s_Vertical = 0.0f, s_Horizontal = 0.0f;

protected:

    std::vector<std::string> Heard() const { return EventProbe::s_Heard; }
    void ClearHeard() { EventProbe::s_Heard.clear(); }

    UICamera* events = nullptr;
    RevazErevav::Camera* camera = nullptr;
    double frameTime = 0.1;

private:
    struct Host;
    std::unique_ptr<Host> m_Host;
    std::vector<RevazErevav::GameObject*> m_Objects;
};
}
