#include "Kits/StateActions/GUI/GUIStateActions.h"

#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/StateKitGUI.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/GUIElements.h"
#include "ScriptEngine/IMGUI/GUI.h"
#include "ScriptEngine/IMGUI/GUIUtility.h"
#include "ScriptEngine/Screen.h"

namespace SE = RevazErevav;

namespace StateWorks::StateKit::Actions
{
namespace
{
const SE::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);

bool AppliesGlobally(FsmBool* applyGlobally)
{
    return applyGlobally != nullptr && ReadValue(applyGlobally);
}

SE::Vector2 PivotOf(FsmFloat* pivotX, FsmFloat* pivotY, bool normalized)
{
    SE::Vector2 pivot(ReadValue(pivotX), ReadValue(pivotY));
    if (normalized)
    {
        pivot.x *= static_cast<float>(SE::Screen::get_width());
        pivot.y *= static_cast<float>(SE::Screen::get_height());
    }
    return pivot;
}

SE::GUITexture* GUITextureOf(SE::GameObject* target)
{
    if (!SE::Object::op_Implicit(target))
        return nullptr;
    SE::Component* element = target->get_guiTexture();
    return SE::Object::op_Implicit(element) ? ScriptViewAs<SE::GUITexture>(element) : nullptr;
}
} // namespace

void EnableGUI::Reset()
{
    enableGUI = FsmBool::op_Implicit(true);
}

void EnableGUI::OnEnter()
{
    StateKitGUI::get_Instance()->set_enabled(ReadValue(enableGUI));
    Finish();
}

void ResetGUIMatrix::OnGUI()
{
    SE::GUI::set_matrix(SE::Matrix4x4::get_identity());
    StateKitGUI::set_GUIMatrix(SE::Matrix4x4::get_identity());
}

void RotateGUI::Reset()
{
    angle = FsmFloat::op_Implicit(0.0f);
    pivotX = FsmFloat::op_Implicit(0.5f);
    pivotY = FsmFloat::op_Implicit(0.5f);
    normalized = true;
    applyGlobally = false;
}

void RotateGUI::OnGUI()
{
    if (applied)
        return;
    SE::GUIUtility::RotateAroundPivot(ReadValue(angle), PivotOf(pivotX, pivotY, normalized));
    if (applyGlobally)
    {
        StateKitGUI::set_GUIMatrix(SE::GUI::get_matrix());
        applied = true;
    }
}

void ScaleGUI::Reset()
{
    scaleX = FsmFloat::op_Implicit(1.0f);
    scaleY = FsmFloat::op_Implicit(1.0f);
    pivotX = FsmFloat::op_Implicit(0.5f);
    pivotY = FsmFloat::op_Implicit(0.5f);
    normalized = true;
    applyGlobally = false;
}

void ScaleGUI::OnGUI()
{
    if (applied)
        return;
    SE::Vector2 scale(ReadValue(scaleX), ReadValue(scaleY));
    if (scale.x == 0.0f)
        scale.x = 0.0001f;
    if (scale.y == 0.0f)
        scale.y = 0.0001f;
    SE::GUIUtility::ScaleAroundPivot(scale, PivotOf(pivotX, pivotY, normalized));
    if (applyGlobally)
    {
        StateKitGUI::set_GUIMatrix(SE::GUI::get_matrix());
        applied = true;
    }
}

void SetGUIAlpha::OnGUI()
{
    SE::Color color = SE::GUI::get_color();
    color.a = ReadValue(alpha);
    SE::GUI::set_color(color);
    if (AppliesGlobally(applyGlobally))
        StateKitGUI::set_GUIColor(SE::GUI::get_color());
}

void SetGUIBackgroundColor::Reset()
{
    backgroundColor = FsmColor::op_Implicit(kWhite);
}

void SetGUIBackgroundColor::OnGUI()
{
    SE::GUI::set_backgroundColor(ReadValue(backgroundColor));
    if (AppliesGlobally(applyGlobally))
        StateKitGUI::set_GUIBackgroundColor(SE::GUI::get_backgroundColor());
}

void SetGUIColor::Reset()
{
    color = FsmColor::op_Implicit(kWhite);
}

void SetGUIColor::OnGUI()
{
    SE::GUI::set_color(ReadValue(color));
    if (AppliesGlobally(applyGlobally))
        StateKitGUI::set_GUIColor(SE::GUI::get_color());
}

void SetGUIContentColor::Reset()
{
    contentColor = FsmColor::op_Implicit(kWhite);
}

void SetGUIContentColor::OnGUI()
{
    SE::GUI::set_contentColor(ReadValue(contentColor));
    if (AppliesGlobally(applyGlobally))
        StateKitGUI::set_GUIContentColor(SE::GUI::get_contentColor());
}

void SetGUIDepth::Awake()
{
    get_Fsm()->set_HandleOnGUI(true);
}

void SetGUIDepth::OnGUI()
{
    SE::GUI::set_depth(ReadValue(depth));
}

void SetGUISkin::Reset()
{
    skin = nullptr;
    applyGlobally = FsmBool::op_Implicit(true);
}

void SetGUISkin::OnGUI()
{
    if (SE::Object::op_Implicit(skin))
        SE::GUI::set_skin(skin);
    if (AppliesGlobally(applyGlobally))
    {
        StateKitGUI::set_GUISkin(skin);
        Finish();
    }
}

void UseGUILayout::OnEnter()
{
    if (SE::ScriptBehaviour* owner = get_Fsm()->owner.Get())
        owner->set_useGUILayout(!turnOffGUIlayout);
    Finish();
}

void SetGUIText::Reset()
{
    gameObject = nullptr;
    text = FsmString::op_Implicit(ScriptRuntime::StringNewUTF8(""));
}

void SetGUIText::OnEnter()
{
    DoSetGUIText();
    if (!everyFrame)
        Finish();
}

void SetGUIText::DoSetGUIText()
{
    SE::GameObject* target = get_Fsm()->GetOwnerDefaultTarget(gameObject);
    if (!SE::Object::op_Implicit(target))
        return;
    SE::Component* element = target->get_guiText();
    if (SE::Object::op_Implicit(element))
        static_cast<SE::GUIText*>(element)->set_text(ReadValue(text));
}

void SetGUITexture::Reset()
{
    gameObject = nullptr;
    texture = nullptr;
}

void SetGUITexture::OnEnter()
{
    if (SE::GUITexture* element = GUITextureOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
        element->set_texture(texture != nullptr ? ScriptViewAs<SE::Texture>(ReadValue(texture)) : nullptr);
    Finish();
}

void SetGUITextureAlpha::Reset()
{
    gameObject = nullptr;
    alpha = FsmFloat::op_Implicit(1.0f);
    everyFrame = false;
}

void SetGUITextureAlpha::OnEnter()
{
    DoGUITextureAlpha();
    if (!everyFrame)
        Finish();
}

void SetGUITextureAlpha::DoGUITextureAlpha()
{
    if (SE::GUITexture* element = GUITextureOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
    {
        SE::Color color = element->get_color();
        color.a = ReadValue(alpha);
        element->set_color(color);
    }
}

void SetGUITextureColor::Reset()
{
    gameObject = nullptr;
    color = FsmColor::op_Implicit(kWhite);
    everyFrame = false;
}

void SetGUITextureColor::OnEnter()
{
    DoSetGUITextureColor();
    if (!everyFrame)
        Finish();
}

void SetGUITextureColor::DoSetGUITextureColor()
{
    if (SE::GUITexture* element = GUITextureOf(get_Fsm()->GetOwnerDefaultTarget(gameObject)))
        element->set_color(ReadValue(color));
}

SCRIPT_MEMBERS(EnableGUI)
{
    SCRIPT_FIELD(enableGUI);
}

SCRIPT_MEMBERS(ResetGUIMatrix) {}

SCRIPT_MEMBERS(RotateGUI)
{
    SCRIPT_FIELD(angle);
    SCRIPT_FIELD(pivotX);
    SCRIPT_FIELD(pivotY);
    SCRIPT_FIELD(normalized);
    SCRIPT_FIELD(applyGlobally);
}

SCRIPT_MEMBERS(ScaleGUI)
{
    SCRIPT_FIELD(scaleX);
    SCRIPT_FIELD(scaleY);
    SCRIPT_FIELD(pivotX);
    SCRIPT_FIELD(pivotY);
    SCRIPT_FIELD(normalized);
    SCRIPT_FIELD(applyGlobally);
}

SCRIPT_MEMBERS(SetGUIAlpha)
{
    SCRIPT_FIELD(alpha);
    SCRIPT_FIELD(applyGlobally);
}

SCRIPT_MEMBERS(SetGUIBackgroundColor)
{
    SCRIPT_FIELD(backgroundColor);
    SCRIPT_FIELD(applyGlobally);
}

SCRIPT_MEMBERS(SetGUIColor)
{
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(applyGlobally);
}

SCRIPT_MEMBERS(SetGUIContentColor)
{
    SCRIPT_FIELD(contentColor);
    SCRIPT_FIELD(applyGlobally);
}

SCRIPT_MEMBERS(SetGUIDepth)
{
    SCRIPT_FIELD(depth);
}

SCRIPT_MEMBERS(SetGUISkin)
{
    SCRIPT_FIELD(skin);
    SCRIPT_FIELD(applyGlobally);
}

SCRIPT_MEMBERS(UseGUILayout)
{
    SCRIPT_FIELD(turnOffGUIlayout);
}

SCRIPT_MEMBERS(SetGUIText)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(text);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetGUITexture)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(texture);
}

SCRIPT_MEMBERS(SetGUITextureAlpha)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(alpha);
    SCRIPT_FIELD(everyFrame);
}

SCRIPT_MEMBERS(SetGUITextureColor)
{
    SCRIPT_FIELD(gameObject);
    SCRIPT_FIELD(color);
    SCRIPT_FIELD(everyFrame);
}
}
