// UIEventProbe: the title demo's log of the event messages its object hears, one line each:
// "UI <object> <message>[ <argument>]"; `Tint` colours the widget on its object (a callback list
// names it); `LogValue`, named by a control's change or submit list, logs "UI <object> <value>"
// for the popup list, toggle or text field of its object that is reporting (a password's text is
// never logged).
#pragma once

#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Input.h"
#include "ScriptEngine/Values/Color.h"
#include "ScriptEngine/Values/Vectors.h"

class UIEventProbe : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(UIEventProbe, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "UIEventProbe")
public:
    void OnPress(bool pressed);
    void OnClick();
    void OnDoubleClick();
    void OnHover(bool over);
    void OnSelect(bool selected);
    void OnDragStart();
    void OnDragOver(RevazErevav::GameObject* dragged);
    void OnDragOut(RevazErevav::GameObject* dragged);
    void OnDrag(RevazErevav::Vector2 delta);
    void OnDragEnd();
    void OnDrop(RevazErevav::GameObject* dragged);
    void OnKey(RevazErevav::KeyCode key);

    void Tint(RevazErevav::Color color);
    void LogValue();
};
