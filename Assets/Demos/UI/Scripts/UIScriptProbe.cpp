/*
 * On its second Update, logs what the UI classes have made of the first text and the first
 * horizontal layout group found at or below its object. The values are read from the results, the
 * text generator and the children's rectangles, not from the settings.
 */
#include "Assets/Demos/UI/Scripts/UIScriptProbe.h"

#include <cstdio>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/DebugCalls.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/UI/LayoutGroup.h"
#include "ScriptEngine/UI/Text.h"

namespace
{
namespace SE = RevazErevav;

void Log(UIScriptProbe* self, const std::string& text)
{
    InternalCalls::Debug::Internal_Log::Call(0, ScriptRuntime::StringNewUTF8(text.c_str()), self);
}

std::string OneDecimal(float value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// The children's widths, then " at " and their near edges inside the group's left edge.
std::string ChildPlacements(SE::UI::HorizontalLayoutGroup* group)
{
    std::string widths;
    std::string insets;
    SE::Transform* transform = group->get_transform();
    for (int32_t i = 0; i < transform->get_childCount(); ++i)
    {
        // Children without a RectTransform have no width or anchored position, so both lists skip
        // them and stay in step.
        auto* child = dynamic_cast<SE::RectTransform*>(transform->GetChild(i));
        if (child == nullptr)
            continue;
        const float width = child->get_rect().get_width();
        widths += (widths.empty() ? "" : " ") + OneDecimal(width);
        // The anchored position is that of the pivot, so the part of the width left of the pivot
        // is taken off to get the near edge: position 60, width 100 and pivot 0.5 give 10.0.
        insets += (insets.empty() ? "" : " ") + OneDecimal(child->get_anchoredPosition().x - width * child->get_pivot().x);
    }
    return widths + " at " + insets;
}
}

void UIScriptProbe::Update()
{
    if (++m_Updates != 2)
        return;
    SE::UI::Text* text = get_gameObject()->GetComponentInChildren<SE::UI::Text>();
    if (SE::Object::op_Implicit(text))
    {
        // Each visible character is drawn as a quad of four vertices, so 5 characters count as 20.
        const int32_t glyphVertices = text->get_cachedTextGenerator()->get_characterCountVisible() * 4;
        Log(this, "UI text " + ScriptRuntime::StringToUTF8(text->get_text()) + " " + std::to_string(glyphVertices) +
                      " vertices");
    }
    auto* group = get_gameObject()->GetComponentInChildren<SE::UI::HorizontalLayoutGroup>();
    // The group is tested apart from the text, so a missing text does not suppress the layout
    // line.
    if (SE::Object::op_Implicit(group))
        Log(this, "UI layout " + ChildPlacements(group));
}

SCRIPT_MEMBERS(UIScriptProbe)
{
    SCRIPT_METHOD(Update);
    SCRIPT_FIELD(m_Updates).Private().NotSerialized();
}
