/*
 * Logs a child text's content and its vertex count once, on the second Update.
 */
#include "Game/Demo/UIScriptProbe.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/Text.h"

namespace
{
namespace SE = RevazErevav;

void Log(UIScriptProbe* self, const std::string& text)
{
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}
}

void UIScriptProbe::Update()
{
    // The count runs 1, 2, 3 and only 2 passes. If no text is found on that frame, there is no
    // second try.
    if (++m_Updates != 2)
        return;
    SE::UI::Text* text = get_gameObject()->GetComponentInChildren<SE::UI::Text>();
    if (!SE::Object::op_Implicit(text))
        return;
    // Each visible character is drawn as a quad of four vertices, so 5 characters give 20.
    const int32_t glyphVertices = text->get_cachedTextGenerator()->get_characterCountVisible() * 4;
    Log(this, "UI text " + ScriptRuntime::StringToUTF8(text->get_text()) + " " + std::to_string(glyphVertices) +
                  " vertices");
}

SCRIPT_MEMBERS(UIScriptProbe)
{
    SCRIPT_METHOD(Update);
    SCRIPT_FIELD(m_Updates).Private().NotSerialized();
}
