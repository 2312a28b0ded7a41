// UIInteractionProbe: the UI demo's log of its interactive canvas. It hears the button's clicks
// ("UI click Button") and the input field's end of editing ("UI end edit ab"), and at frames 27
// and 70 logs the scroll rect's content offset ("UI scroll -43.14").
#pragma once

#include <cstdint>

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/UI/ButtonAndToggle.h"
#include "ScriptEngine/UI/InputField.h"
#include "ScriptEngine/UI/ScrollRect.h"

class UIInteractionProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIInteractionProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "UIInteractionProbe")
public:
    void Start();
    void Update();
    void Clicked();
    void EndedEdit(ScriptString* text);

    RevazErevav::ObjectRef<RevazErevav::UI::Button> button;
    RevazErevav::ObjectRef<RevazErevav::UI::ScrollRect> scroll;
    RevazErevav::ObjectRef<RevazErevav::UI::InputField> field;
};
