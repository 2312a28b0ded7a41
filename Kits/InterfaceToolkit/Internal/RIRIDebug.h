// RIRIDebug: the toolkit's on-screen debug log: the last 21 lines logged during play, kept
// class-wide and drawn by one surviving instance ("_RIRI Debug"), the object the event side last
// hit when the ray display is on, and a box outlined with red debug lines. Outside play a line
// goes to the engine's log instead.
#pragma once

#include "Kits/InterfaceToolkit/Internal/ToolkitAssembly.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "ScriptEngine/IMGUI/GUILayoutEntries.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Bounds.h"

class RIRIDebug : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(RIRIDebug, RevazErevav::ScriptBehaviour, kInterfaceToolkitAssemblyName, "",
                                   "RIRIDebug")
public:
    RIRIDebug() = default;

    static bool get_debugRaycast() { return mRayDebug; }
    // Ignored outside play; switching it on makes the drawing instance.
    static void set_debugRaycast(bool value);
    static void CreateInstance();
    // The values' texts joined by ", " as one line; every value must be present.
    static void Log(ScriptArrayOf<ScriptObject*>* objs);
    static void Clear();
    static void DrawBounds(RevazErevav::Bounds b);

    // The lines as automatically laid-out labels, oldest first; with none, the last hit object.
    void OnGUI();

private:
    static void LogString(ScriptString* text);

    static inline bool mRayDebug = false;
    static inline System::Collections::Generic::List<ScriptString*>* mLines = nullptr;
    static inline RevazErevav::ObjectRef<RIRIDebug> mInstance;
    // The labels take no layout options.
    static inline ScriptArrayOf<RevazErevav::GUILayoutOption*>* mNoOptions = nullptr;
};
