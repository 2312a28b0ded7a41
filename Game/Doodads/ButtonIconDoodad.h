// An object that only shows the button icon while the hero is in range.
#pragma once

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

namespace RevazErevav
{
class Animator;
}

namespace Corvane::Speck
{
class ButtonIconDoodad : public Doodad
{
    SCRIPT_CLASS(ButtonIconDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "ButtonIconDoodad")
public:
    static constexpr const char* kInteractClip = "interact";
    static constexpr const char* kIdleClip = "idle";
    static constexpr const char* kInteractableParameter = "interactable";

    // Works without a placement: initialises itself with no parameters.
    void Start();
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameter) override;
    // The icon lit while the hero is inside the collider's box; never the hero's interactable.
    void DoUpdate() override;
    virtual void InRange();
    virtual void Idle();

    RevazErevav::Animator* m_buttonIconPrefab = nullptr;
    RevazErevav::Transform* m_buttonIconParent = nullptr;
    RevazErevav::Animator* buttonAnimator = nullptr;
};
}
