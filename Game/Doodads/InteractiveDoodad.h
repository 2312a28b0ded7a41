// An object the player uses: in range a button icon lights up and the hero makes the doodad its
// current interactable, and the action button uses it.
#pragma once

#include "Game/Characters/DoodadFaces.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"

namespace RevazErevav
{
class Animator;
}

namespace Corvane::Speck
{
class Tobbin;

class InteractiveDoodad : public Doodad, public IInteractive
{
    SCRIPT_CLASS(InteractiveDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "InteractiveDoodad")
public:
    static constexpr const char* kInteractClip = "interact";
    static constexpr const char* kIdleClip = "idle";
    static constexpr const char* kInRangeClip = "inRange";
    static constexpr const char* kInteractableParameter = "interactable";

    // The icon, usable, and the idle clip started at a random point.
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameter) override;
    // In range while usable with the hero inside the collider's box; tells the hero every frame.
    void DoUpdate() override;
    virtual void OnInteract() {}
    virtual void InRange();
    virtual void Idle();
    // The use: nothing when spent or paused; a non-repeatable doodad is spent by it.
    void Interact() override;
    Doodad* get_doodad() override { return this; }
    void InstantiateButtonIcon();

    CvAnim* get_interactAnim() const { return m_interactAnim; }
    void set_interactAnim(CvAnim* value) { m_interactAnim = value; }
    Anim* get_interactEffect() const;
    bool get_repeatable() const { return m_repeatable; }
    Tobbin* get_tobbin() const;

    CvAnim* m_interactAnim = nullptr;
    CvAnim* m_interactEffect = nullptr;
    RevazErevav::Animator* m_buttonIconPrefab = nullptr;
    RevazErevav::Transform* m_buttonIconParent = nullptr;
    bool m_repeatable = false;
    bool canInteract = false;
    bool used = false;
    RevazErevav::Animator* buttonAnimator = nullptr;
};
}
