// The one-shot effect animations a character owns, made on first use under the character and paused
// with the game.
#pragma once

#include "Game/Events/EventTypes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
class CharacterVFX : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CharacterVFX, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CharacterVFX")
public:
    void Start();
    void OnDestroy();
    // The prefab's clone under `parent` (the own transform by default), or none without a prefab.
    Anim* InstantiateAnim(CvAnim* animPrefab, RevazErevav::Transform* parent);
    Anim* InstantiateAnim(CvAnim* animPrefab) { return InstantiateAnim(animPrefab, get_transform()); }
    // Each made from its prefab on first use and held; a held copy that was destroyed is made
    // again. A missing blood prefab is replaced by the hero's enemy-hit effect when he has one.
    Anim* get_devolutionAnim();
    Anim* get_bloodAnim();
    Anim* get_deathAnim();
    Anim* get_dingAnim();
    Anim* get_reviveAnim();
    void Devolve() { PlayIfAny(get_devolutionAnim()); }
    void Bleed() { PlayIfAny(get_bloodAnim()); }
    void Death() { PlayIfAny(get_deathAnim()); }
    void Revive() { PlayIfAny(get_reviveAnim()); }
    void Ding() { PlayIfAny(get_dingAnim()); }
    // Nothing while the hero is paused.
    void Healed();
    virtual void HandlePauseEvent(PauseEvent* e);
    void IndicateWillEvolveTobbin(bool status);
    // A copy of the evolving effect left at the character, played and destroyed once its clip is
    // over; nothing without a prefab.
    void IsEvolvingTobbinOnDeath();

    CvAnim* m_devolutionPrefab = nullptr;
    CvAnim* m_bloodPrefab = nullptr;
    CvAnim* m_deathPrefab = nullptr;
    CvAnim* m_healthCollectionPrefab = nullptr;
    CvAnim* m_dingPrefab = nullptr;
    CvAnim* m_reviveAnimPrefab = nullptr;
    CvAnim* m_evolvesTobbinPrefab = nullptr;
    CvAnim* m_evolvingTobbinOnDeathPrefab = nullptr;
    Anim* m_devolutionAnim = nullptr;
    Anim* m_bloodAnim = nullptr;
    Anim* m_deathAnim = nullptr;
    Anim* m_dingAnim = nullptr;
    Anim* m_reviveAnim = nullptr;
    Anim* healthCollectionAnim = nullptr;
    Anim* evolvesTobbinAnim = nullptr;

private:
    static void PlayIfAny(Anim* anim);
    Anim* Lazy(Anim*& instance, CvAnim* prefab);
};
}
