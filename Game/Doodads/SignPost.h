// A sign post: the action button shows or hides its panel.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Doodads/InteractiveDoodad.h"
#include "ScriptEngine/PhysicsTypes.h"

namespace RevazErevav
{
class Animator;
class AudioClip;
class Collider;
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
