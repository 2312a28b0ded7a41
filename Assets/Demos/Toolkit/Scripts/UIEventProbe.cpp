/*
 * Turns each event message into one log line. The handlers differ only in how they make their
 * argument into text; they all pass through Heard, which adds the object's name and writes the
 * line. Tint and LogValue are not event messages but targets for callback lists: the first changes
 * the widget, the second reads the control that is reporting.
 */
#include "Assets/Demos/Toolkit/Scripts/UIEventProbe.h"

#include <cstdio>
#include <string>

#include "Kits/InterfaceToolkit/Controls/UIInput.h"
#include "Kits/InterfaceToolkit/Controls/UIPopupList.h"
#include "Kits/InterfaceToolkit/Controls/UIToggle.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "ScriptEngine/TypedLookups.h"

namespace
{
namespace SE = RevazErevav;

// An object that is null or destroyed gives "None", so a line can still be written for it.
std::string NameOf(SE::GameObject* go)
{
    return SE::Object::op_Implicit(go) ? ScriptRuntime::StringToUTF8(go->get_name()) : std::string("None");
}

void Heard(UIEventProbe* self, const std::string& message, const std::string& argument = std::string())
{
    // The second space is added only with an argument, so a click gives "UI Button OnClick" and a
    // press "UI Button OnPress True".
    const std::string line = "UI " + NameOf(self->get_gameObject()) + " " + message + (argument.empty() ? "" : " " + argument);
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(line.c_str()), self);
}

const char* Flag(bool value)
{
    return value ? "True" : "False";
}
}

void UIEventProbe::OnPress(bool pressed)
{
    Heard(this, "OnPress", Flag(pressed));
}

void UIEventProbe::OnClick()
{
    Heard(this, "OnClick");
}

void UIEventProbe::OnDoubleClick()
{
    Heard(this, "OnDoubleClick");
}

void UIEventProbe::OnHover(bool over)
{
    Heard(this, "OnHover", Flag(over));
}

void UIEventProbe::OnSelect(bool selected)
{
    Heard(this, "OnSelect", Flag(selected));
}

void UIEventProbe::OnDragStart()
{
    Heard(this, "OnDragStart");
}

void UIEventProbe::OnDragOver(SE::GameObject* dragged)
{
    // The line starts with the object that heard the message; the dragged one comes last.
    Heard(this, "OnDragOver", NameOf(dragged));
}

void UIEventProbe::OnDragOut(SE::GameObject* dragged)
{
    Heard(this, "OnDragOut", NameOf(dragged));
}

void UIEventProbe::OnDrag(SE::Vector2 delta)
{
    char text[64];
    // One decimal for each axis: a delta of 3 and -1.5 is logged as "(3.0, -1.5)".
    std::snprintf(text, sizeof(text), "(%.1f, %.1f)", delta.x, delta.y);
    Heard(this, "OnDrag", text);
}

void UIEventProbe::OnDragEnd()
{
    Heard(this, "OnDragEnd");
}

void UIEventProbe::OnDrop(SE::GameObject* dragged)
{
    Heard(this, "OnDrop", NameOf(dragged));
}

void UIEventProbe::OnKey(SE::KeyCode key)
{
    // The key is logged as its number, not its name.
    Heard(this, "OnKey", std::to_string(static_cast<int32_t>(key)));
}

void UIEventProbe::Tint(SE::Color color)
{
    // The widget is looked up at each call, and an object without one is left alone.
    UIWidget* widget = get_gameObject()->GetComponent<UIWidget>();
    if (SE::Object::op_Implicit(widget))
        widget->set_color(color);
}

void UIEventProbe::LogValue()
{
    SE::GameObject* go = get_gameObject();
    // The static current of each control type tells which control is reporting. Its object is
    // compared with this one, so another object's value is not logged here. The tests form one
    // chain, so a call writes at most one line; a password field matches none of them and writes
    // nothing.
    if (UIPopupList::current && UIPopupList::current->get_gameObject() == go)
    {
        ScriptString* value = UIPopupList::current->get_value();
        // The value goes in as the message, with no argument, so it directly follows the object's
        // name. A popup list with no value logs "None".
        Heard(this, value != nullptr ? ScriptRuntime::StringToUTF8(value) : std::string("None"));
    }
    else if (UIToggle::current && UIToggle::current->get_gameObject() == go)
        Heard(this, Flag(UIToggle::current->get_value()));
    else if (UIInput::current && UIInput::current->get_gameObject() == go &&
             UIInput::current->inputType != UIInput::InputType::Password)
        Heard(this, ScriptRuntime::StringToUTF8(UIInput::current->get_value()));
}

SCRIPT_MEMBERS(UIEventProbe)
{
    SCRIPT_METHOD(OnPress);
    SCRIPT_METHOD(OnClick);
    SCRIPT_METHOD(OnDoubleClick);
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnSelect);
    SCRIPT_METHOD(OnDragStart);
    SCRIPT_METHOD(OnDragOver);
    SCRIPT_METHOD(OnDragOut);
    SCRIPT_METHOD(OnDrag);
    SCRIPT_METHOD(OnDragEnd);
    SCRIPT_METHOD(OnDrop);
    SCRIPT_METHOD(OnKey);
    SCRIPT_METHOD(Tint);
    SCRIPT_METHOD(LogValue);
}
