#include "Kits/StateActions/GUI/GUIControlActions.h"

#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUISkin.h"
#include "ScriptEngine/Screen.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
ScriptString* TextOf(FsmString* text)
{
    ScriptString* value = text != nullptr ? ReadValue(text) : nullptr;
    return value != nullptr ? value : ScriptRuntime::StringNewUTF8("");
}

bool IsEmptyName(FsmString* name)
{
    return name == nullptr || ReadValue(name) == nullptr || ScriptRuntime::StringLength(ReadValue(name)) == 0;
}

SE::GUIStyle* NamedStyle(FsmString* name)
{
    return SE::GUIStyle::op_Implicit(TextOf(name));
}

// The style named by the parameter, or by the fallback name when the parameter is empty.
SE::GUIStyle* NamedStyleOr(FsmString* name, const char* fallback)
{
    return SE::GUIStyle::op_Implicit(IsEmptyName(name) ? ScriptRuntime::StringNewUTF8(fallback) : ReadValue(name));
}
} // namespace

void GUIAction::Reset()
{
    screenRect = nullptr;
    left = FsmFloat::op_Implicit(0.0f);
    top = FsmFloat::op_Implicit(0.0f);
    width = FsmFloat::op_Implicit(1.0f);
    height = FsmFloat::op_Implicit(1.0f);
    normalized = FsmBool::op_Implicit(true);
}

void GUIAction::OnGUI()
{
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
        const float screenWidth = static_cast<float>(SE::Screen::get_width());
        const float screenHeight = static_cast<float>(SE::Screen::get_height());
        rect.m_XMin *= screenWidth;
        rect.m_Width *= screenWidth;
        rect.m_YMin *= screenHeight;
        rect.m_Height *= screenHeight;
    }
}

void GUIContentAction::Reset()
{
    GUIAction::Reset();
    image = nullptr;
    text = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8(""));
    tooltip = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8(""));
    style = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8(""));
}

void GUIContentAction::OnGUI()
{
    GUIAction::OnGUI();
    auto* picture = image != nullptr ? ScriptViewAs<SE::Texture>(ReadValue(image)) : nullptr;
    content = ScriptNew<SE::GUIContent>(TextOf(text), picture, TextOf(tooltip));
}

void GUIBox::OnGUI()
{
    GUIContentAction::OnGUI();
    if (IsEmptyName(style))
        SE::GUI::Box(rect, content);
    else
        SE::GUI::Box(rect, content, NamedStyle(style));
}

void GUILabel::OnGUI()
{
    GUIContentAction::OnGUI();
    if (IsEmptyName(style))
        SE::GUI::Label(rect, content);
    else
        SE::GUI::Label(rect, content, NamedStyle(style));
}

void GUIButton::Reset()
{
    GUIContentAction::Reset();
    sendEvent = nullptr;
    storeButtonState = nullptr;
    style = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("Button"));
}

void GUIButton::OnGUI()
{
    GUIContentAction::OnGUI();
    const bool clicked = SE::GUI::Button(rect, content, NamedStyle(style));
    if (clicked)
        SendToOwnMachine(this, sendEvent);
    if (storeButtonState != nullptr)
        WriteValue(storeButtonState, clicked);
}

void GUIHorizontalSlider::Reset()
{
    GUIAction::Reset();
    floatVariable = nullptr;
    leftValue = FsmFloat::op_Implicit(0.0f);
    rightValue = FsmFloat::op_Implicit(100.0f);
    sliderStyle = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("horizontalslider"));
    thumbStyle = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("horizontalsliderthumb"));
}

void GUIHorizontalSlider::OnGUI()
{
    GUIAction::OnGUI();
    if (floatVariable == nullptr)
        return;
    WriteValue(floatVariable,
               SE::GUI::HorizontalSlider(rect, ReadValue(floatVariable), ReadValue(leftValue), ReadValue(rightValue),
                                         NamedStyleOr(sliderStyle, "horizontalslider"),
                                         NamedStyleOr(thumbStyle, "horizontalsliderthumb")));
}

void GUIVerticalSlider::Reset()
{
    GUIAction::Reset();
    floatVariable = nullptr;
    topValue = FsmFloat::op_Implicit(100.0f);
    bottomValue = FsmFloat::op_Implicit(0.0f);
    sliderStyle = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("verticalslider"));
    thumbStyle = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8("verticalsliderthumb"));
    width = FsmFloat::op_Implicit(0.1f);
}

void GUIVerticalSlider::OnGUI()
{
    GUIAction::OnGUI();
    if (floatVariable == nullptr)
        return;
    WriteValue(floatVariable,
               SE::GUI::VerticalSlider(rect, ReadValue(floatVariable), ReadValue(topValue), ReadValue(bottomValue),
                                       NamedStyleOr(sliderStyle, "verticalslider"),
                                       NamedStyleOr(thumbStyle, "verticalsliderthumb")));
}

void GUITooltip::OnGUI()
{
    if (storeTooltip != nullptr)
        WriteValue(storeTooltip, SE::GUI::get_tooltip());
}

void GUIElementHitTest::Reset()
{
    gameObject = nullptr;
    camera = nullptr;
    screenPoint = NoneParameter<FsmVector3>();
    screenX = NoneParameter<FsmFloat>();
    screenY = NoneParameter<FsmFloat>();
    normalized = FsmBool::op_Implicit(true);
    hitEvent = nullptr;
    everyFrame = FsmBool::op_Implicit(true);
}

void GUIElementHitTest::OnEnter()
{
    DoHitTest();
    if (!ReadValue(everyFrame))
        Finish();
}

void GUIElementHitTest::DoHitTest()
{
    SE::GameObject* target = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!SE::Object::op_Implicit(target))
        return;
    if (target != gameObjectCached)
    {
        SE::Component* element = target->get_guiTexture();
        if (!SE::Object::op_Implicit(element))
            element = target->get_guiText();
        guiElement = SE::Object::op_Implicit(element) ? ScriptViewAs<SE::GUIElement>(element) : nullptr;
        gameObjectCached = target;
    }
    if (guiElement == nullptr)
    {
        Finish();
        return;
    }
    SE::Vector3 point = IsNone(screenPoint) ? SE::Vector3(0.0f, 0.0f, 0.0f) : ReadValue(screenPoint);
    if (!IsNone(screenX))
        point.x = ReadValue(screenX);
    if (!IsNone(screenY))
        point.y = ReadValue(screenY);
    if (ReadValue(normalized))
    {
        point.x *= static_cast<float>(SE::Screen::get_width());
        point.y *= static_cast<float>(SE::Screen::get_height());
    }
    const bool hit = guiElement->HitTest(point, camera);
    if (storeResult != nullptr)
        WriteValue(storeResult, hit);
    if (hit)
        SendToOwnMachine(this, hitEvent);
}

SCRIPT_MEMBERS(GUIAction)
{
    builder.Abstract();
    SCRIPT_FIELD(screenRect);
    SCRIPT_FIELD(left);
    SCRIPT_FIELD(top);
    SCRIPT_FIELD(width);
    SCRIPT_FIELD(height);
    SCRIPT_FIELD(normalized);
}

SCRIPT_MEMBERS(GUIContentAction)
{
    builder.Abstract();
    SCRIPT_FIELD(image);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(tooltip);
    SCRIPT_FIELD(style);
}

SCRIPT_MEMBERS(GUIBox) {}
SCRIPT_MEMBERS(GUILabel) {}

SCRIPT_MEMBERS(GUIButton)
{
    SCRIPT_FIELD(sendEvent);
    SCRIPT_FIELD(storeButtonState);
}

SCRIPT_MEMBERS(GUIHorizontalSlider)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(leftValue);
    SCRIPT_FIELD(rightValue);
    SCRIPT_FIELD(sliderStyle);
    SCRIPT_FIELD(thumbStyle);
}

SCRIPT_MEMBERS(GUIVerticalSlider)
{
    SCRIPT_FIELD(floatVariable);
    SCRIPT_FIELD(topValue);
    SCRIPT_FIELD(bottomValue);
    SCRIPT_FIELD(sliderStyle);
    SCRIPT_FIELD(thumbStyle);
}

SCRIPT_MEMBERS(GUITooltip)
{
    SCRIPT_FIELD(storeTooltip);
}

SCRIPT_MEMBERS(GUIElementHitTest)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(camera);
    SCRIPT_FIELD(screenPoint);
    SCRIPT_FIELD(screenX);
    SCRIPT_FIELD(screenY);
    SCRIPT_FIELD(normalized);
    SCRIPT_FIELD(hitEvent);
    SCRIPT_FIELD(storeResult);
    SCRIPT_FIELD(everyFrame);
}
}
