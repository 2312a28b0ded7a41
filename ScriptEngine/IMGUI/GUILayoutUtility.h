// The automatic layout's two passes: in the layout event every automatic-layout control records
// an entry in a tree of groups and gets a dummy rectangle; when OnGUI returns the tree is measured
// and placed; every later event replays the same calls and hands each control the rectangle of
// its recorded entry, in order. One recorded tree per behaviour and one per window, kept for the
// process; areas float free of their tree, windows are sized through the engine's window list.
#pragma once

#include <cstdint>

#include "Platform/ScriptRuntime/CoreLibrary.h"
#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "Platform/ScriptRuntime/ScriptDelegate.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUILayoutEntries.h"

namespace RevazErevavInternal
{
// A last-in first-out stack of object references; popping or peeking an empty one raises
// System.InvalidOperationException.
class GenericStack : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GenericStack, ScriptObject, kEngineAssemblyName, "RevazErevavInternal", "GenericStack")
public:
    GenericStack();

    int32_t get_Count() const { return items->Count(); }
    void Push(ScriptObject* value) { items->Add(value); }
    ScriptObject* Pop();
    ScriptObject* Peek();
    void Clear() { items->Clear(); }

    System::Collections::Generic::List<ScriptObject*>* items;
};
}

namespace RevazErevav
{
class GUILayoutUtility : public ScriptObject
{
    SCRIPT_CLASS(GUILayoutUtility, ScriptObject, kEngineAssemblyName, "RevazErevav", "GUILayoutUtility")
public:
    // One recorded layout: the group taking (recording) or handing out (replaying) the next
    // entry, the groups opened and not yet closed, and the holder of the free-floating areas.
    class LayoutCache : public ScriptObject
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(LayoutCache, ScriptObject, kEngineAssemblyName, "RevazErevav",
                                       "GUILayoutUtility/LayoutCache")
    public:
        LayoutCache();

        GUILayoutGroup* topLevel;
        RevazErevavInternal::GenericStack* layoutGroups;
        GUILayoutGroup* windows;
    };

    // The window function of automatic-layout windows: prepares the window's group, then calls
    // the script's function.
    class LayoutedWindow : public ScriptObject
    {
        SCRIPT_CLASS_WITH_CONSTRUCTORS(LayoutedWindow, ScriptObject, kEngineAssemblyName, "RevazErevav",
                                       "GUILayoutUtility/LayoutedWindow")
    public:
        LayoutedWindow(GUI::WindowFunction* func, Rect screenRect, GUIContent* content,
                       GUILayoutOptions* options, GUIStyle* style);

        void DoWindow(int32_t windowID);

        GUI::WindowFunction* func;
        Rect screenRect;
        GUILayoutOptions* options;
        GUIStyle* style;
    };

    static LayoutCache* SelectIDList(int32_t instanceID, bool isWindow);
    static void Begin(int32_t instanceID);
    static void BeginWindow(int32_t windowID, GUIStyle* style, GUILayoutOptions* options);
    static void Layout();
    static void LayoutFromEditorWindow();
    static void LayoutFreeGroup(GUILayoutGroup* toplevel);
    static void LayoutSingleGroup(GUILayoutGroup* i);
    static Rect Internal_GetWindowRect(int32_t windowID);
    static void Internal_MoveWindow(int32_t windowID, Rect r);
    // layoutType names GUILayoutGroup or a class derived from it; any other raises.
    static GUILayoutGroup* CreateGUILayoutGroupInstanceOfType(System::Type* layoutType);
    static GUILayoutGroup* BeginLayoutGroup(GUIStyle* style, GUILayoutOptions* options, System::Type* layoutType);
    static void EndLayoutGroup();
    static void EndGroup(ScriptString*) {}
    static GUILayoutGroup* BeginLayoutArea(GUIStyle* style, System::Type* layoutType);
    static Rect GetRect(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static Rect GetRect(float width, float height, GUIStyle* style, GUILayoutOptions* options);
    static Rect DoGetRect(GUIContent* content, GUIStyle* style, GUILayoutOptions* options);
    static Rect DoGetRect(float minWidth, float maxWidth, float minHeight, float maxHeight, GUIStyle* style,
                          GUILayoutOptions* options);
    static GUIStyle* get_spaceStyle();
    static LayoutCache* GetCurrent();

    // Keyed by instance id and by window id; nothing is ever removed.
    static inline System::Collections::Generic::Dictionary<int32_t, ScriptObject*>* storedLayouts = nullptr;
    static inline System::Collections::Generic::Dictionary<int32_t, ScriptObject*>* storedWindows = nullptr;
    static inline LayoutCache* current = nullptr;
    static inline Rect kDummyRect{0.0f, 0.0f, 1.0f, 1.0f};
    static inline GUIStyle* s_SpaceStyle = nullptr;

private:
    // The class initialiser's work, once.
    static void EnsureInitialized();
    [[noreturn]] static void RaiseMismatchedGroup();
};
}
