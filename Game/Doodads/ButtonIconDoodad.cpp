/*
 * Shows through a button icon whether the hero is in range: OnInit makes the icon, and each update
 * tests the hero against this object's collider and sets the icon's state to match.
 */
#include "Game/Doodads/ButtonIconDoodad.h"

#include "Game/Characters/Tobbin.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/InteractiveDoodadSupport.h"

namespace Corvane::Speck
{
void ButtonIconDoodad::Start()
{
    OnInit(nullptr);
}

void ButtonIconDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* parameter)
{
    Doodad::OnInit(parameter);
    // Start calls OnInit as well, so this can run twice; the check on the animator keeps a second
    // run from making another icon.
    if (m_buttonIconPrefab != nullptr && buttonAnimator == nullptr)
        buttonAnimator = MakeButtonIcon(m_buttonIconPrefab, m_buttonIconParent, get_transform());
}

void ButtonIconDoodad::DoUpdate()
{
    Tobbin* hero = Tobbin::get_instance();
    // Without a hero the icon keeps its last state.
    if (hero == nullptr)
        return;
    if (HeroInsideCollider(get_gameObject(), hero))
        InRange();
    else
        Idle();
}

void ButtonIconDoodad::InRange()
{
    SetInteractable(buttonAnimator, true);
}

void ButtonIconDoodad::Idle()
{
    SetInteractable(buttonAnimator, false);
}
}

SCRIPT_MEMBERS(Corvane::Speck::ButtonIconDoodad)
{
    SCRIPT_FIELD(m_buttonIconPrefab);
    SCRIPT_FIELD(m_buttonIconParent);
    SCRIPT_FIELD(buttonAnimator).Private().NotSerialized();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(InRange);
    SCRIPT_METHOD(Idle);
}
