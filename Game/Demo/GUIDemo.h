// GUIDemo: the GUI demo's script. Its OnGUI shows a box, a button, a toggle, a toolbar of three,
// a slider and a texture, and logs what the user changed: "button pressed", "toggle True",
// "toolbar 2", "slider 7.5".
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class GUIDemo : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GUIDemo, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "GUIDemo")
public:
    void OnGUI();

    RevazErevav::Texture2D* picture;
    bool toggled;
    int32_t selected;
    float sliderValue;
    ScriptArrayOf<RevazErevav::GUIContent*>* toolbarContents;
};
