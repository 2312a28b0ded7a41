// InteractiveDoodad: a placed object the hero uses with the Action button while he stands in its
// collider: it shows a button prompt and its "inRange" clip while he is there, offers itself to the
// hero, and on use plays its "interact" clip and effect, then does what its kind does, once unless
// repeatable. Uses the hero's offer (Tobbin::SetCanInteract) and the animation facade.
#pragma once

#include "Game/Doodads/Doodad.h"

namespace RevazErevav
{
class Animator;
}

namespace Corvane::Speck
{
class InteractiveDoodad : public Doodad
{
    SCRIPT_CLASS(InteractiveDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "InteractiveDoodad")
public:
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    void DoUpdate() override;
    virtual void OnInteract() {}
    virtual void InRange();
    virtual void Idle();
    // Nothing while it cannot be used or the gameplay is paused.
    void Interact();

    bool get_canInteract() const { return canInteract; }
    void set_canInteract(bool value) { canInteract = value; }
    bool get_used() const { return used; }

    CvAnim* m_interactAnim = nullptr;
    CvAnim* m_interactEffect = nullptr;
    RevazErevav::GameObject* m_buttonIconPrefab = nullptr;
    RevazErevav::Transform* m_buttonIconParent = nullptr;
    bool m_repeatable = false;
    bool canInteract = false;
    bool used = false;
    RevazErevav::Animator* buttonAnimator = nullptr;

protected:
    Anim* InteractAnim() const;
};
}
