// The frame of every OnGUI call (BeginGUI, EndGUI, EndGUIFromException, which the engine calls
// by name), the identities immediate-mode controls need (control ids, the hot and keyboard
// controls, per-control state objects), the copy buffer, and the GUI matrix turned or scaled
// about a pivot. The GUI state itself is the engine's, reached through internal calls.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Values/Rect.h"
#include "ScriptEngine/Values/Vectors.h"

namespace RevazErevav
{
class GUISkin;

enum class FocusType : int32_t
{
    Native = 0,
    Keyboard = 1,
    Passive = 2,
};
}

SCRIPT_ENUM(RevazErevav::FocusType, kEngineAssemblyName, "RevazErevav", "FocusType");

namespace RevazErevav
{
// Thrown to abandon the rest of an OnGUI pass; the frame treats it as a normal end.
class ExitGUIException : public System::Exception
{
    SCRIPT_CLASS(ExitGUIException, System::Exception, kEngineAssemblyName, "RevazErevav", "ExitGUIException")
};

class GUIUtility : public ScriptObject
{
    SCRIPT_CLASS(GUIUtility, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUIUtility")
public:
    static void BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout);
    static void EndGUI(int32_t layoutType);
    // True when the exception (or its inner exception) is an ExitGUIException.
    static bool EndGUIFromException(System::Exception* exception);
    [[noreturn]] static void ExitGUI();

    static int32_t GetControlID(int32_t hint, FocusType focus);
    static int32_t GetControlID(FocusType focus);
    static int32_t GetControlID(int32_t hint, FocusType focus, Rect position);
    static int32_t GetControlID(FocusType focus, Rect position);
    static int32_t Internal_GetNextControlID2(int32_t hint, FocusType focusType, Rect rect);

    static int32_t get_hotControl();
    static void set_hotControl(int32_t value);
    static int32_t get_keyboardControl();
    static void set_keyboardControl(int32_t value);
    static ScriptObject* GetStateObject(System::Type* t, int32_t controlID);
    static ScriptString* get_systemCopyBuffer();
    static void set_systemCopyBuffer(ScriptString* value);
    static GUISkin* GetDefaultSkin();
    // Raises System.ArgumentException unless an OnGUI call is running.
    static void CheckOnGUI();
    static int32_t Internal_GetGUIDepth();
    static void Internal_ExitGUI();
    static bool get_mouseUsed();
    static void set_mouseUsed(bool value);
    static void RotateAroundPivot(float angle, Vector2 pivotPoint);
    static void ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint);

    static inline int32_t s_SkinMode = 0;
    static inline int32_t s_OriginalID = 0;
};

// One state object per control id and type, made on first request and kept for the process.
class GUIStateObjects : public ScriptObject
{
    SCRIPT_CLASS(GUIStateObjects, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUIStateObjects")
public:
    static ScriptObject* GetStateObject(System::Type* t, int32_t controlID);

    template <class T>
    static T* Get(int32_t controlID)
    {
        return static_cast<T*>(GetStateObject(ScriptSystemTypeOf<T>(), controlID));
    }
};
}
