// GUIDemo: the GUI demo's script. Its OnGUI shows a box, a button, a toggle, a toolbar of three,
// a slider and a texture, and logs what the user changed: "button pressed", "toggle True",
// "toolbar 2", "slider 7.5"; then an automatic-layout area (a button "Layout" over a row of "L"
// and "R" split by a flexible space, "layout pressed") and an automatic-layout window holding a
// box, whose size it logs once the layout has sized it ("window 116x65").
#pragma once

#include "ScriptEngine/EngineAssembly.h"

class GUIDemo : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(GUIDemo, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "GUIDemo")
public:
    void OnGUI();
    void WindowContents(int32_t id);

    RevazErevav::Texture2D* picture;
    bool toggled;
    int32_t selected;
    float sliderValue;
    ScriptArrayOf<RevazErevav::GUIContent*>* toolbarContents;
    RevazErevav::Rect windowRect;
    RevazErevav::GUI::WindowFunction* windowFunction;
};
