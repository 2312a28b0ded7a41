// TobbinVfx: the hero's effects beside the characters' common ones: the devolution blast, the
// heavy form's landing puff and the ground slam's sparks (copied under the effects object at wake),
// and the devolution charge, a scene object played and stopped in place.
#pragma once

#include "Game/Characters/CharacterEffects.h"

namespace Corvane::Speck
{
class TobbinVfx : public CharacterVFX
{
    SCRIPT_CLASS(TobbinVfx, CharacterVFX, kGameAssemblyName, "Corvane.Speck", "TobbinVfx")
public:
    void Awake();
    void PlayDevoChargeEffect();
    void StopDevoChargeEffect();
    // Each plays its copy when there is one.
    void DevoBlast() { PlayIfMade(devoBlastEffect); }
    void BruiserLandPoof() { PlayIfMade(bruiserLandEffect); }
    void GroundSlamSpak() { PlayIfMade(groundSpakEffect); }

    Anim* get_devoBlastEffect() const { return devoBlastEffect; }
    Anim* get_bruiserLandEffect() const { return bruiserLandEffect; }
    Anim* get_groundSpakEffect() const { return groundSpakEffect; }

    CvAnim* m_devoBlastEffectPrefab = nullptr;
    CvAnim* m_bruiserLandPrefab = nullptr;
    CvAnim* m_groundSlamSpakPrefab = nullptr;
    CvAnim* m_devoChargeEffect = nullptr;
    Anim* devoBlastEffect = nullptr;
    Anim* bruiserLandEffect = nullptr;
    Anim* groundSpakEffect = nullptr;

private:
    static void PlayIfMade(Anim* effect);
};
}
