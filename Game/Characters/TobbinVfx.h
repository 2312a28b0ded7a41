// TobbinVfx: the hero's effects beside the characters' common ones: the devolution blast, the
// heavy form's landing puff and the ground slam's sparks (copied under the effects object at wake),
// the devolution charge (a scene object played and stopped in place), the sponge items' rings
// (copied under a re-centring parent that follows the hero) and the wall slide's animator flags.
#pragma once

#include "Game/Characters/CharacterVFX.h"

namespace RevazErevav
{
class Animator;
}

namespace Corvane::Speck
{
class TobbinVfx : public CharacterVFX
{
    SCRIPT_CLASS(TobbinVfx, CharacterVFX, kGameAssemblyName, "Corvane.Speck", "TobbinVfx")
public:
    static constexpr const char* _isWallSlidingParameterId = "isWallSliding";
    static constexpr const char* _isFacingRightParameterId = "isFacingRight";

    void Awake();
    void PlayDevoChargeEffect();
    void StopDevoChargeEffect();
    // Each plays its copy when there is one.
    void DevoBlast() { PlayIfMade(devoBlastEffect); }
    void BruiserLandPoof() { PlayIfMade(bruiserLandEffect); }
    void GroundSlamSpak() { PlayIfMade(groundSpakEffect); }
    // The animator's wall-slide flag; the facing only while sliding. Nothing without an animator.
    void WallSliding(bool tobbinIsSliding, bool tobbinIsFacingRight);
    // One ring of the chosen style plays, the other stops; both stop when not active. A ring started
    // during a pause stays paused.
    void SpongeActive(bool active, bool superStyle);
    void SpongeWarn(bool warn, bool superStyle);
    // The sponge rings' parent moved to the hero's place, its own depth kept; nothing without it.
    void Recenter(RevazErevav::Vector2 worldPosition);
    void HandlePauseEvent(PauseEvent* e) override;

    Anim* get_devoBlastEffect() const { return devoBlastEffect; }
    Anim* get_bruiserLandEffect() const { return bruiserLandEffect; }
    Anim* get_groundSpakEffect() const { return groundSpakEffect; }

    CvAnim* m_devoBlastEffectPrefab = nullptr;
    CvAnim* m_bruiserLandPrefab = nullptr;
    CvAnim* m_groundSlamSpakPrefab = nullptr;
    CvAnim* m_devoChargeEffect = nullptr;
    CvAnim* m_spongeActivePrefab = nullptr;
    CvAnim* m_spongeWarningPrefab = nullptr;
    CvAnim* m_superSpongeActivePrefab = nullptr;
    CvAnim* m_superSpongeWarningPrefab = nullptr;
    RevazErevav::Transform* m_recenterOffset = nullptr;
    Anim* m_spongeActiveAnim = nullptr;
    Anim* m_spongeWarnAnim = nullptr;
    Anim* m_superSpongeActiveAnim = nullptr;
    Anim* m_superSpongeWarnAnim = nullptr;
    Anim* devoBlastEffect = nullptr;
    Anim* bruiserLandEffect = nullptr;
    Anim* groundSpakEffect = nullptr;
    RevazErevav::Animator* animator = nullptr;

private:
    static void PlayIfMade(Anim* effect);
    // Plays `chosen`, stops `other`; both stop when `on` is false; then the pause state again.
    void Switch(bool on, Anim* chosen, Anim* other);
};
}
