// StateKitGUI: the one component per scene that runs the GUI of every state machine without an
// OnGUI proxy of its own, applies the skin, colours and matrix the GUI actions set through its
// statics, and, in the repaint pass, draws the custom mouse cursor and a coloured label with
// the active state's name over each machine's game object, keeping the platform cursor's lock
// and visibility in step. Uses the script side's immediate-mode GUI, cameras and screen.
#pragma once

#include <cstdint>

#include "Kits/StateKit/KitLists.h"
#include "Kits/StateKit/StateKitProcessState.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Matrix4x4.h"

namespace StateWorks::StateKit
{
class StateKitGUI : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(StateKitGUI, RevazErevav::ScriptBehaviour, kStateKitAssemblyName,
                                   "StateWorks.StateKit", "StateKitGUI")
public:
    StateKitGUI();

    static constexpr float MaxLabelWidth = 200.0f;

    // Finds the scene's component, or makes a game object "StateKitGUI" with one.
    static StateKitGUI* get_Instance();
    static bool get_Enabled();
    static bool get_EnableStateLabels();
    static void set_EnableStateLabels(bool value);
    static Fsm* get_SelectedFSM() { return GUIState().selectedFSM; }
    static void set_SelectedFSM(Fsm* value) { GUIState().selectedFSM = value; }
    static RevazErevav::GUISkin* get_GUISkin() { return GUIState().guiSkin; }
    static void set_GUISkin(RevazErevav::GUISkin* value) { GUIState().guiSkin = value; }
    static RevazErevav::Color get_GUIColor() { return GUIState().guiColor; }
    static void set_GUIColor(RevazErevav::Color value) { GUIState().guiColor = value; }
    static RevazErevav::Color get_GUIBackgroundColor() { return GUIState().guiBackgroundColor; }
    static void set_GUIBackgroundColor(RevazErevav::Color value) { GUIState().guiBackgroundColor = value; }
    static RevazErevav::Color get_GUIContentColor() { return GUIState().guiContentColor; }
    static void set_GUIContentColor(RevazErevav::Color value) { GUIState().guiContentColor = value; }
    static RevazErevav::Matrix4x4 get_GUIMatrix() { return GUIState().guiMatrix; }
    static void set_GUIMatrix(RevazErevav::Matrix4x4 value) { GUIState().guiMatrix = value; }
    static RevazErevav::Texture* get_MouseCursor() { return GUIState().mouseCursor; }
    static void set_MouseCursor(RevazErevav::Texture* value) { GUIState().mouseCursor = value; }
    static bool get_LockCursor() { return GUIState().lockCursor; }
    static void set_LockCursor(bool value) { GUIState().lockCursor = value; }
    static bool get_HideCursor() { return GUIState().hideCursor; }
    static void set_HideCursor(bool value) { GUIState().hideCursor = value; }

    void Awake();
    void OnEnable() {}
    void OnDisable();
    void OnApplicationQuit();
    void OnGUI();

    // Stored settings, in this order.
    bool previewOnGUI;
    bool enableGUILayout;
    bool drawStateLabels;
    bool GUITextureStateLabels;
    bool GUITextStateLabels;
    bool filterLabelsWithDistance;
    float maxLabelDistance;
    bool controlMouseCursor;

private:
    // Outside play mode: the GUI of the enabled actions of the selected machine's edit state.
    static void DoEditPreview();
    void DrawStateLabels();
    void DrawStateLabel(StateKitFSM* fsm);
    static void InitLabelStyle();
    static StateKitGUIState& GUIState() { return KitState().gui; }
};
}
