/*
 * Three mouse handlers pass their own names to one helper, which reads the object's name afresh
 * for each line.
 */
#include "Assets/Demos/GUI/Scripts/MouseLog.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"

namespace mouse_log
{
void Write(MouseLog* self, const char* message)
{
    const std::string text = ScriptRuntime::StringToUTF8(self->get_name()) + " " + message;
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}
}

void MouseLog::OnMouseDown()
{
    mouse_log::Write(this, "OnMouseDown");
}

void MouseLog::OnMouseUp()
{
    mouse_log::Write(this, "OnMouseUp");
}

// Sent only when the pointer is released over the object it was pressed on, whereas OnMouseUp
// follows a press wherever the release happens.
void MouseLog::OnMouseUpAsButton()
{
    mouse_log::Write(this, "OnMouseUpAsButton");
}

SCRIPT_MEMBERS(MouseLog)
{
    SCRIPT_METHOD(OnMouseDown);
    SCRIPT_METHOD(OnMouseUp);
    SCRIPT_METHOD(OnMouseUpAsButton);
}
