/*
 * Start hooks Clicked and EndedEdit to the controls, which then call them, while Update polls the
 * scroll position at two fixed frames. Each of the three references may be unset, and then only
 * its own lines are missing.
 */
#include "Assets/Demos/UI/Scripts/UIInteractionProbe.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Events/InvokableCall.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/UI/UIText.h"

namespace
{
namespace SE = RevazErevav;

void LogProbeLine(UIInteractionProbe* self, const std::string& text)
{
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}
}

void UIInteractionProbe::Start()
{
    // The callback is found by its name as a string, so renaming Clicked means changing this
    // string and the member list below as well; the same holds for EndedEdit.
    if (button)
        button->get_onClick()->AddCall(
            ScriptNew<SE::Events::InvokableCall<>>(this, SE::UI::FindScriptMethod<UIInteractionProbe>("Clicked")));
    if (field)
        field->get_onEndEdit()->AddListener(ScriptDelegateCreate<SE::Events::DarevAction<ScriptString*>>(
            this, SE::UI::FindScriptMethod<UIInteractionProbe>("EndedEdit")));
}

void UIInteractionProbe::Update()
{
    // This is the engine's frame number, not a count of this script's Updates, so a script enabled
    // after frame 27 logs at frame 70 only.
    const int32_t frame = SE::Time::get_frameCount();
    if ((frame != 27 && frame != 70) || !scroll || !SE::Object::op_Implicit(scroll->get_content()))
        return;
    // Formatted as scripts format numbers: a value that rounds to zero prints without its sign.
    LogProbeLine(this, "UI scroll " + ScriptRuntime::FormatFloat(scroll->get_content()->get_anchoredPosition().y, "F2"));
}

void UIInteractionProbe::Clicked()
{
    // Start attaches this only when button is set, so there is an object to name.
    LogProbeLine(this, "UI click " + ScriptRuntime::StringToUTF8(button->get_gameObject()->get_name()));
}

void UIInteractionProbe::EndedEdit(ScriptString* text)
{
    LogProbeLine(this, "UI end edit " + ScriptRuntime::StringToUTF8(text));
}

SCRIPT_MEMBERS(UIInteractionProbe)
{
    SCRIPT_FIELD(button);
    SCRIPT_FIELD(scroll);
    SCRIPT_FIELD(field);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(Clicked);
    SCRIPT_METHOD(EndedEdit);
}
