// Stand-ins for the script side of the immediate-mode GUI, under the engine assembly's real
// names, for tests of the engine's GUI: GUIContent (its three fields), Event (the master event
// made current binds a record of its own), GUIUtility (BeginGUI, EndGUI and
// EndGUIFromException, which takes an exception whose message is kLeaveGUIMessage for the GUI's
// own exit) and GUI
// (CallWindowDelegate runs the window function the test registered for the window's id). Each
// counts what the engine called.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Runtime/imgui/InputEvent.h"

namespace RevazErevav
{
class GUIContent : public ScriptObject
{
    SCRIPT_CLASS(GUIContent, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUIContent")
public:
    ScriptString* m_Text = nullptr;
    ScriptObject* m_Image = nullptr;
    ScriptString* m_Tooltip = nullptr;
};

class Event : public ScriptObject
{
    SCRIPT_CLASS(Event, ScriptObject, kEngineAssemblyName, "RevazErevav", "Event")
public:
    InputEvent* m_Ptr = nullptr;
    static void Internal_MakeMasterEventCurrent();
};

class GUIUtility : public ScriptObject
{
    SCRIPT_CLASS(GUIUtility, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUIUtility")
public:
    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    static void EndGUI(int32_t layoutType);
    static bool EndGUIFromException(ScriptObject* exception);
};

class GUI : public ScriptObject
{
    SCRIPT_CLASS(GUI, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUI")
public:
    static void CallWindowDelegate(ScriptObject* function, int32_t id, ScriptObject* skin, int32_t forceRect,
                                   float width, float height, ScriptObject* style);
};
}

namespace ImmediateGUITestSupport
{
// The message of the exception that leaves the GUI at once (handled by EndGUIFromException).
constexpr const char* kLeaveGUIMessage = "leave the GUI";

struct StandInRecord
{
    int32_t masterEventCalls = 0;
    int32_t beginGUICalls = 0;
    int32_t endGUICalls = 0;
    int32_t exceptionCalls = 0;
    // "window <id> <event type>" per call of a window function.
    std::vector<std::string> windowCalls;
    // What a window's function does when it runs, by window id.
    std::map<int32_t, std::function<void()>> windowFunctions;
};

// Cleared by Reset; the master event's record is the one the engine's state is bound to.
StandInRecord& Record();
InputEvent& MasterEventRecord();
void Reset();

// A script content holding the text (UTF-8) and tooltip, and the texture's script object.
RevazErevav::GUIContent* MakeContent(const char* text, const char* tooltip = "", ScriptObject* image = nullptr);
}
