// The engine's own permission dialog while a script's request for the web camera or the
// microphone is pending: a window with a warning icon, the sentence for the requested mode and
// the Deny, Always Allow and Allow buttons, laid out automatically; the answer goes back through
// the application's reply. The engine makes the dialog's hidden object for the request and gives
// it the GUI events alone.
#pragma once

#include <cstdint>

#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Textures.h"
#include "ScriptEngine/Values/Rect.h"

namespace RevazErevav
{
class UserAuthorizationDialog : public ScriptBehaviour
{
    SCRIPT_CLASS(UserAuthorizationDialog, ScriptBehaviour, kEngineAssemblyName, "RevazErevav", "UserAuthorizationDialog")
public:
    static constexpr int32_t width = 385;
    static constexpr int32_t height = 155;

    void Start();
    void OnGUI();
    void OnDestroy();
    void DoUserAuthorizationDialog(int32_t windowID);

    Rect windowRect;
    Texture2D* warningIcon;
    // Made once in Start, destroyed with the dialog.
    GUISkin* m_Skin;
    GUI::WindowFunction* m_Window;

private:
    static GUISkin* MakeSkin();
};
}
