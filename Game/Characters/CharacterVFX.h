// The effects every character shares: bleeding at a hit, the death effect, and for an enemy the
// indicator that killing it evolves the hero and the evolving effect of such a kill. Each effect
// is a facade prefab copied under the effects object at its first use and played from then on.
#pragma once

#include "Game/Presentation/Anim.h"

namespace Corvane::Speck
{
class CharacterVFX : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(CharacterVFX, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "CharacterVFX")
public:
    // Each plays its effect when its prefab is set.
    void Bleed();
    void Death();
    // Plays (true) or stops (false) the indicator, made at the first showing.
    void IndicateWillEvolveTobbin(bool status);
    // A copy of the evolving effect at the character, played and destroyed once its clip is over.
    void IsEvolvingTobbinOnDeath();
    // A copy of the prefab under the effects object; null for a missing prefab.
    Anim* InstantiateAnim(CvAnim* animPrefab);
    Anim* InstantiateAnim(CvAnim* animPrefab, RevazErevav::Transform* parent);

    CvAnim* m_bleedPrefab = nullptr;
    CvAnim* m_deathPrefab = nullptr;
    CvAnim* m_willEvolveTobbinPrefab = nullptr;
    CvAnim* m_evolvingTobbinPrefab = nullptr;
    Anim* m_bleedAnim = nullptr;
    Anim* m_deathAnim = nullptr;
    Anim* m_willEvolveTobbinAnim = nullptr;

private:
    // The copy kept in `anim`, made from the prefab at the first call; null without a prefab.
    Anim* Effect(CvAnim* prefab, Anim*& anim);
};
}
