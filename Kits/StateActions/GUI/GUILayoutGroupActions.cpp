/*
 * Opens and closes the layout groups that controls are drawn into: areas, rows, columns, scroll
 * views and a centred block. A Begin action leaves its group open for the actions after it, so the
 * matching End action has to run later in the same GUI pass, innermost group first. Settings are
 * read from state variables anew in each pass, except the layout options, which GUILayoutAction
 * makes once and keeps.
 */
#include "Kits/StateActions/GUI/GUILayoutGroupActions.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/IMGUI/GUILayout.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Screen.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
float ScreenWidth()
{
    return static_cast<float>(SE::Screen::get_width());
}

float ScreenHeight()
{
    return static_cast<float>(SE::Screen::get_height());
}

// A parameter Reset leaves without a variable reads as the value's default.
template <class Variable, class Value>
Value ValueOr(Variable* variable, Value fallback)
{
    // Only a missing variable gives the fallback; one that is there but holds a null text still
    // returns null, which is why StyleNamed tests the text again.
    return variable != nullptr ? static_cast<Value>(ReadValue(variable)) : fallback;
}

SE::GUIStyle* StyleNamed(FsmString* name)
{
    ScriptString* text = ValueOr<FsmString, ScriptString*>(name, nullptr);
    return SE::GUIStyle::op_Implicit(text != nullptr ? text : ScriptRuntime::StringNewUTF8(""));
}

SE::GUIContent* ContentOf(FsmString* text, FsmTexture* image, FsmString* tooltip)
{
    auto* picture = image != nullptr ? ScriptViewAs<SE::Texture>(ReadValue(image)) : nullptr;
    return ScriptNew<SE::GUIContent>(ValueOr<FsmString, ScriptString*>(text, ScriptRuntime::StringNewUTF8("")), picture,
                                     ValueOr<FsmString, ScriptString*>(tooltip, ScriptRuntime::StringNewUTF8("")));
}

ScriptString* EmptyText()
{
    return ScriptRuntime::StringNewUTF8("");
}
} // namespace

void GUILayoutAction::Reset()
{
    layoutOptions = ScriptNewArray<LayoutOption*>(0);
}

// Turns the option settings into the engine's options on the first call and keeps the array, so
// settings changed afterwards have no effect. Without settings the array is empty and not null, so
// it is kept as well.
SE::GUILayoutOptions* GUILayoutAction::get_LayoutOptions()
{
    if (options != nullptr)
        return options;
    const int32_t count = layoutOptions != nullptr ? layoutOptions->GetLength() : 0;
    options = ScriptNewArray<SE::GUILayoutOption*>(count);
    for (int32_t i = 0; i < count; ++i)
        (*options)[i] = Required((*layoutOptions)[i])->GetGUILayoutOption();
    return options;
}

void GUILayoutBeginArea::Reset()
{
    screenRect = nullptr;
    left = FsmFloat::op_Implicit(0.0f);
    top = FsmFloat::op_Implicit(0.0f);
    width = FsmFloat::op_Implicit(1.0f);
    height = FsmFloat::op_Implicit(1.0f);
    normalized = FsmBool::op_Implicit(true);
    style = FsmString::op_Implicit(EmptyText());
}

void GUILayoutBeginArea::OnGUI()
{
    // Built up in three steps: the rectangle variable or zeros, then each single override that is
    // not none, then scaling. Scaling comes last so that it applies to the overrides and to the
    // variable's own parts alike.
    rect = screenRect == nullptr || IsNone(screenRect) ? SE::Rect(0.0f, 0.0f, 0.0f, 0.0f) : ReadValue(screenRect);
    if (!IsNone(left))
        rect.m_XMin = ReadValue(left);
    if (!IsNone(top))
        rect.m_YMin = ReadValue(top);
    if (!IsNone(width))
        rect.m_Width = ReadValue(width);
    if (!IsNone(height))
        rect.m_Height = ReadValue(height);
    if (ReadValue(normalized))
    {
        // On an 800 by 600 screen, left 0.25 and width 0.5 become 200 and 400; Reset's values of
        // 0, 0, 1 and 1 cover the whole screen.
        rect.m_XMin *= ScreenWidth();
        rect.m_Width *= ScreenWidth();
        rect.m_YMin *= ScreenHeight();
        rect.m_Height *= ScreenHeight();
    }
    SE::GUILayout::BeginArea(rect, SE::GUIContent::GetNone(), StyleNamed(style));
}

void GUILayoutBeginAreaFollowObject::Reset()
{
    gameObject = nullptr;
    offsetLeft = FsmFloat::op_Implicit(0.0f);
    offsetTop = FsmFloat::op_Implicit(0.0f);
    width = FsmFloat::op_Implicit(1.0f);
    height = FsmFloat::op_Implicit(1.0f);
    normalized = FsmBool::op_Implicit(true);
    style = FsmString::op_Implicit(EmptyText());
}

void GUILayoutBeginAreaFollowObject::OnGUI()
{
    SE::GameObject* target = gameObject != nullptr ? ReadValue(gameObject).Get() : nullptr;
    SE::Camera* camera = SE::Camera::get_main();
    // Even with nothing to follow, an empty area is opened, so that the GUILayoutEndArea later in
    // the pass still has an area to close.
    if (!SE::Object::op_Implicit(target) || !SE::Object::op_Implicit(camera))
    {
        SE::GUILayout::BeginArea(SE::Rect(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    const SE::Vector3 position = target->get_transform()->get_position();
    // Local z runs along the camera's view direction, so below zero the object is behind the
    // camera. WorldToScreenPoint would still give a position for it, and the area could appear for
    // an object out of view.
    if (camera->get_transform()->InverseTransformPoint(position).z < 0.0f)
    {
        SE::GUILayout::BeginArea(SE::Rect(0.0f, 0.0f, 0.0f, 0.0f));
        return;
    }
    const SE::Vector3 screen = camera->WorldToScreenPoint(position);
    float dx = ReadValue(offsetLeft);
    float dy = ReadValue(offsetTop);
    const bool scaled = ReadValue(normalized);
    if (scaled)
    {
        // Both offsets scale with the screen's width.
        dx *= ScreenWidth();
        // At 800 by 600, an offsetTop of 0.1 gives 80 pixels, not 60.
        dy *= ScreenWidth();
    }
    SE::Rect area(screen.x + dx, screen.y + dy, ReadValue(width), ReadValue(height));
    if (scaled)
    {
        area.m_Width *= ScreenWidth();
        area.m_Height *= ScreenHeight();
    }
    // Screen points count y from the bottom, GUI rectangles from the top: with a height of 600, y
    // 450 becomes 150. The offset was added before the flip, so a positive offsetTop moves the
    // area up, and the area extends down from the resulting edge.
    area.m_YMin = ScreenHeight() - area.m_YMin;
    SE::GUILayout::BeginArea(area, ValueOr<FsmString, ScriptString*>(style, EmptyText()));
}

void GUILayoutBeginHorizontal::Reset()
{
    GUILayoutAction::Reset();
    image = nullptr;
    text = FsmString::op_Implicit(EmptyText());
    tooltip = FsmString::op_Implicit(EmptyText());
    style = FsmString::op_Implicit(EmptyText());
}

void GUILayoutBeginHorizontal::OnGUI()
{
    SE::GUILayout::BeginHorizontal(ContentOf(text, image, tooltip), StyleNamed(style), get_LayoutOptions());
}

void GUILayoutBeginVertical::Reset()
{
    GUILayoutAction::Reset();
    image = nullptr;
    text = FsmString::op_Implicit(EmptyText());
    tooltip = FsmString::op_Implicit(EmptyText());
    style = FsmString::op_Implicit(EmptyText());
}

void GUILayoutBeginVertical::OnGUI()
{
    SE::GUILayout::BeginVertical(ContentOf(text, image, tooltip), StyleNamed(style), get_LayoutOptions());
}

void GUILayoutBeginScrollView::Reset()
{
    GUILayoutAction::Reset();
    scrollPosition = nullptr;
    horizontalScrollbar = nullptr;
    verticalScrollbar = nullptr;
    useCustomStyle = nullptr;
    horizontalStyle = nullptr;
    verticalStyle = nullptr;
    backgroundStyle = nullptr;
}

void GUILayoutBeginScrollView::OnGUI()
{
    const SE::Vector2 position = ValueOr<FsmVector2, SE::Vector2>(scrollPosition, SE::Vector2(0.0f, 0.0f));
    const bool showHorizontal = ValueOr<FsmBool, bool>(horizontalScrollbar, false);
    const bool showVertical = ValueOr<FsmBool, bool>(verticalScrollbar, false);
    SE::Vector2 scrolled;
    if (ValueOr<FsmBool, bool>(useCustomStyle, false))
        scrolled = SE::GUILayout::BeginScrollView(position, showHorizontal, showVertical, StyleNamed(horizontalStyle),
                                                  StyleNamed(verticalStyle), StyleNamed(backgroundStyle),
                                                  get_LayoutOptions());
    else
        scrolled = SE::GUILayout::BeginScrollView(position, showHorizontal, showVertical, get_LayoutOptions());
    // Without a variable the new position is dropped and the next pass starts from the origin
    // again, so the view does not stay scrolled.
    if (scrollPosition != nullptr)
        WriteValue(scrollPosition, scrolled);
}

void GUILayoutSpace::Reset()
{
    space = FsmFloat::op_Implicit(10.0f);
}

void GUILayoutSpace::OnGUI()
{
    // The gap runs along the enclosing group: downwards in a vertical one, sideways in a
    // horizontal one.
    SE::GUILayout::Space(ReadValue(space));
}

// Opens three nested groups and leaves the innermost open for the content. The flexible spaces
// before it pair with those in GUILayoutEndCentered, and each pair shares the spare room equally:
// content 100 high in a group 300 high gets 100 above and 100 below.
void GUILayoutBeginCentered::OnGUI()
{
    SE::GUILayout::BeginVertical(nullptr);
    SE::GUILayout::FlexibleSpace();
    SE::GUILayout::BeginHorizontal(nullptr);
    SE::GUILayout::FlexibleSpace();
    SE::GUILayout::BeginVertical(nullptr);
}

// Closes the three groups from the inside out. Each second space is added before its group closes;
// placed after, it would belong to the group outside.
void GUILayoutEndCentered::OnGUI()
{
    SE::GUILayout::EndVertical();
    SE::GUILayout::FlexibleSpace();
    SE::GUILayout::EndHorizontal();
    SE::GUILayout::FlexibleSpace();
    SE::GUILayout::EndVertical();
}

void GUILayoutEndArea::OnGUI()
{
    SE::GUILayout::EndArea();
}

void GUILayoutEndHorizontal::OnGUI()
{
    SE::GUILayout::EndHorizontal();
}

void GUILayoutEndVertical::OnGUI()
{
    SE::GUILayout::EndVertical();
}

void GUILayoutEndScrollView::OnGUI()
{
    SE::GUILayout::EndScrollView();
}

void GUILayoutFlexibleSpace::OnGUI()
{
    SE::GUILayout::FlexibleSpace();
}

SCRIPT_MEMBERS(GUILayoutAction)
{
    builder.Abstract();
    SCRIPT_FIELD(layoutOptions);
    SCRIPT_METHOD(get_LayoutOptions);
}

SCRIPT_MEMBERS(GUILayoutBeginArea)
{
    SCRIPT_FIELD(screenRect);
    SCRIPT_FIELD(left);
    SCRIPT_FIELD(top);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(normalized);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutBeginAreaFollowObject)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(offsetLeft);
    SCRIPT_FIELD(offsetTop);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(normalized);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutBeginHorizontal)
{
    SCRIPT_FIELD(image);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(tooltip);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutBeginVertical)
{
    SCRIPT_FIELD(image);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(tooltip);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUILayoutBeginScrollView)
{
    SCRIPT_FIELD(scrollPosition);
    SCRIPT_FIELD(horizontalScrollbar);
    SCRIPT_FIELD(verticalScrollbar);
    SCRIPT_FIELD(useCustomStyle);
    SCRIPT_FIELD(horizontalStyle);
    SCRIPT_FIELD(verticalStyle);
    SCRIPT_FIELD(backgroundStyle);
}

SCRIPT_MEMBERS(GUILayoutSpace)
{
    SCRIPT_FIELD(space);
}

// The actions from here on declare no settings, so their lists are empty.
SCRIPT_MEMBERS(GUILayoutBeginCentered) {}
SCRIPT_MEMBERS(GUILayoutEndCentered) {}
SCRIPT_MEMBERS(GUILayoutEndArea) {}
SCRIPT_MEMBERS(GUILayoutEndHorizontal) {}
SCRIPT_MEMBERS(GUILayoutEndVertical) {}
SCRIPT_MEMBERS(GUILayoutEndScrollView) {}
SCRIPT_MEMBERS(GUILayoutFlexibleSpace) {}
}
