/*
 * Shows one of four sprite names on target, chosen from the collider's enabled flag and the
 * pointer's state. OnEnable, a change of the enabled flag and a release recompute the choice in
 * UpdateImage, while OnHover and a press pick a name directly. Both routes end in SetSprite, which
 * checks the name against the atlas before it touches the sprite.
 */
#include "Kits/InterfaceToolkit/Controls/UIImageButton.h"

#include "Kits/InterfaceToolkit/Events/UICamera.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace
{
bool IsEmptyImageName(const ScriptString* name)
{
    return name == nullptr || name->GetLength() == 0;
}
}

bool UIImageButton::get_isEnabled()
{
    RevazErevav::Collider* col = GetComponent<RevazErevav::Collider>();
    // Without a collider the button reads as disabled, and the setter has nothing to switch.
    return RevazErevav::Object::op_Implicit(col) && col->get_enabled();
}

void UIImageButton::set_isEnabled(bool value)
{
    RevazErevav::Collider* col = GetComponent<RevazErevav::Collider>();
    if (!RevazErevav::Object::op_Implicit(col) || col->get_enabled() == value)
        return;
    // The flag must change before UpdateImage, which reads it back to choose the sprite.
    col->set_enabled(value);
    UpdateImage();
}

void UIImageButton::OnEnable()
{
    if (!target)
        target = GetComponentInChildren<UISprite>();
    UpdateImage();
}

void UIImageButton::OnValidate()
{
    // Fills the empty names with the sprite now shown, so a button with just a hover name set
    // still has a picture for its other states.
    if (!target)
        return;
    ScriptString* current = target->get_spriteName();
    for (ScriptString** name : {&normalSprite, &hoverSprite, &pressedSprite, &disabledSprite})
    {
        if (IsEmptyImageName(*name))
            *name = current;
    }
}

void UIImageButton::OnHover(bool isOver)
{
    if (get_isEnabled() && target)
        SetSprite(isOver ? hoverSprite : normalSprite);
}

void UIImageButton::OnPress(bool pressed)
{
    if (pressed)
        SetSprite(pressedSprite);
    else
        UpdateImage();
}

void UIImageButton::UpdateImage()
{
    if (!target)
        return;
    if (get_isEnabled())
        SetSprite(UICamera::IsHighlighted(get_gameObject()) ? hoverSprite : normalSprite);
    else
        SetSprite(disabledSprite);
}

void UIImageButton::SetSprite(ScriptString* sprite)
{
    if (!target)
        return;
    UIAtlas* atlas = target->get_atlas();
    if (!RevazErevav::Object::op_Implicit(atlas) || atlas->GetSprite(sprite) == nullptr)
        return;
    target->set_spriteName(sprite);
    if (vaderSnap)
        target->MakeVaderPerfect();
}

SCRIPT_MEMBERS(UIImageButton)
{
    SCRIPT_FIELD(target);
    SCRIPT_FIELD(normalSprite);
    SCRIPT_FIELD(hoverSprite);
    SCRIPT_FIELD(pressedSprite);
    SCRIPT_FIELD(disabledSprite);
    SCRIPT_FIELD(vaderSnap);
    SCRIPT_METHOD(get_isEnabled);
    SCRIPT_METHOD(set_isEnabled);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnValidate);
    SCRIPT_METHOD(OnHover);
    SCRIPT_METHOD(OnPress);
}
