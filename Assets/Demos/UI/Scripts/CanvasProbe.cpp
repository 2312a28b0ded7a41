/*
 * Logs the canvas's rectangle at Start, and the depths of its renderers one time later, from
 * Update. The two lines are apart because the depths depend on the canvas having been drawn, while
 * the rectangle does not wait for that.
 */
#include "Assets/Demos/UI/Scripts/CanvasProbe.h"

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Canvas.h"
#include "ScriptEngine/RectTransform.h"

namespace
{
namespace SE = RevazErevav;

void Log(CanvasProbe* self, const std::string& text)
{
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}
}

void CanvasProbe::Start()
{
    // An object with a plain transform has no rectangle, and then no line is logged.
    auto* rect = ScriptViewAs<SE::RectTransform>(get_transform());
    if (SE::Object::op_Implicit(rect))
        Log(this, "UI canvas " + ScriptRuntime::StringToUTF8(rect->get_rect().ToString()));
}

void CanvasProbe::Update()
{
    if (++m_Updates != 2)
        return;
    std::string depths = "UI depths";
    // Passing false leaves out renderers on inactive objects. With none found the line is just "UI
    // depths".
    ScriptArrayOf<SE::CanvasRenderer*>* renderers = get_gameObject()->GetComponentsInChildren<SE::CanvasRenderer>(false);
    for (SE::CanvasRenderer* renderer : *renderers)
        depths += " " + std::to_string(renderer->get_absoluteDepth());
    Log(this, depths);
}

SCRIPT_MEMBERS(CanvasProbe)
{
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_FIELD(m_Updates).Private().NotSerialized();
}
