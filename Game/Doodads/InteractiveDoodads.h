// Objects the player uses: in range a button icon lights up and the hero makes the doodad its
// current interactable, and the action button uses it. InteractiveAnimationDoodad hands the use to
// its placement's state machine, SignPost shows or hides a panel, CheatDoodad grants evolving;
// ButtonIconDoodad only shows the icon.
#pragma once

#include "Game/Characters/DoodadFaces.h"
#include "Game/DoodadBase/Doodad.h"

namespace RevazErevav
{
class Animator;
class AudioClip;
class Collider;
}

namespace StateWorks::StateKit
{
class StateKitFSM;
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

class InteractiveAnimationDoodad : public InteractiveDoodad
{
    SCRIPT_CLASS(InteractiveAnimationDoodad, InteractiveDoodad, kGameAssemblyName, "Corvane.Speck",
                 "InteractiveAnimationDoodad")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // Always repeatable; the placement's machine, and the art on the placement's layer.
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameter) override;
    // "interact" to the machine.
    void OnInteract() override;

    Anim* villagerAnim = nullptr;
    StateWorks::StateKit::StateKitFSM* fsm = nullptr;
};

class CheatDoodad : public InteractiveDoodad
{
    SCRIPT_CLASS(CheatDoodad, InteractiveDoodad, kGameAssemblyName, "Corvane.Speck", "CheatDoodad")
public:
    // Grants the hero "evolve" with the treasure sound.
    void OnInteract() override;
};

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

namespace Corvane::Speck::Gameplay::Doodads
{
class SignPost : public Corvane::Speck::InteractiveDoodad
{
    SCRIPT_CLASS(SignPost, Corvane::Speck::InteractiveDoodad, kGameAssemblyName, "Corvane.Speck.Gameplay.Doodads",
                 "SignPost")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    // The panel made under its placement, hidden.
    void OnInit(ScriptArrayOf<Corvane::Speck::DoodadParameters*>* parameter) override;
    // Showing: hides; hidden: sounds and shows.
    void OnInteract() override;
    void Show();
    void Hide();
    void PlaySfx();
    void OnTriggerEnter(RevazErevav::Collider* c);
    void OnTriggerExit(RevazErevav::Collider* c);
    void OnTobbinTriggerEnter() {}
    void OnTobbinTriggerExit() { Hide(); }
    // The panel's animator, or null.
    RevazErevav::Animator* get_contentAnimator() const;

    RevazErevav::GameObject* m_contentPrefab = nullptr;
    RevazErevav::Transform* m_contentPlacement = nullptr;
    RevazErevav::AudioClip* m_activateSfx = nullptr;
    RevazErevav::GameObject* contentInstance = nullptr;
    bool isShowing = false;

private:
    void SetShowing(bool showing);
};
}
