/*
 * Makes playable copies of the prefabs in Awake, then plays, stops, pauses and moves those copies
 * on request. A copy that was not made stays null, and the blast, landing, spark and ring calls
 * then play nothing; the devolution charge is a set object and goes through Framework::Required
 * instead. SpongeActive and SpongeWarn both work through Switch, which ends by running
 * HandlePauseEvent with the manager's stored pause state.
 */
#include "Game/Characters/TobbinVfx.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// An effect that is null or not playing is left alone, so pausing does not touch a stopped ring.
// Unpausing takes the same path and reaches a ring only while get_isPlaying is true for it.
void PauseIfPlaying(Anim* effect, bool paused)
{
    if (effect != nullptr && effect->get_isPlaying())
        effect->Pause(paused);
}

void StopIfMade(Anim* effect)
{
    if (effect != nullptr)
        effect->Stop();
}
}

void TobbinVfx::Awake()
{
    devoBlastEffect = InstantiateAnim(m_devoBlastEffectPrefab);
    bruiserLandEffect = InstantiateAnim(m_bruiserLandPrefab);
    groundSpakEffect = InstantiateAnim(m_groundSlamSpakPrefab);
    // The rings are made only under the re-centring parent. Without it all four stay null, which
    // the ring calls accept.
    if (m_recenterOffset != nullptr)
    {
        m_spongeActiveAnim = InstantiateAnim(m_spongeActivePrefab, m_recenterOffset);
        m_spongeWarnAnim = InstantiateAnim(m_spongeWarningPrefab, m_recenterOffset);
        m_superSpongeActiveAnim = InstantiateAnim(m_superSpongeActivePrefab, m_recenterOffset);
        m_superSpongeWarnAnim = InstantiateAnim(m_superSpongeWarningPrefab, m_recenterOffset);
    }
    animator = get_gameObject()->GetComponent<SE::Animator>();
}

void TobbinVfx::PlayDevoChargeEffect()
{
    static_cast<Anim*>(Framework::Required(m_devoChargeEffect))->Play();
}

void TobbinVfx::StopDevoChargeEffect()
{
    static_cast<Anim*>(Framework::Required(m_devoChargeEffect))->Stop();
}

void TobbinVfx::PlayIfMade(Anim* effect)
{
    if (effect != nullptr)
        effect->Play();
}

void TobbinVfx::WallSliding(bool tobbinIsSliding, bool tobbinIsFacingRight)
{
    if (animator == nullptr)
        return;
    animator->SetBool(Framework::Text(_isWallSlidingParameterId), tobbinIsSliding);
    // When the slide ends the facing flag keeps its last value: (true, true) followed by (false,
    // false) leaves isFacingRight true.
    if (tobbinIsSliding)
        animator->SetBool(Framework::Text(_isFacingRightParameterId), tobbinIsFacingRight);
}

void TobbinVfx::Switch(bool on, Anim* chosen, Anim* other)
{
    if (on)
    {
        PlayIfMade(chosen);
        StopIfMade(other);
    }
    else
    {
        // Switching off stops both styles, so superStyle makes no difference then:
        // SpongeActive(false, true) and SpongeActive(false, false) do the same.
        StopIfMade(chosen);
        StopIfMade(other);
    }
    // This has to follow the play calls: PauseIfPlaying skips a ring that is not playing yet, so a
    // ring started during a pause would otherwise run on. The stored state also goes to the base
    // class and the other pair of rings again, so handling the same state twice must change
    // nothing.
    if (GameplayManager* manager = GameplayManager::get_instance(); manager != nullptr && manager->get_pauseData() != nullptr)
        HandlePauseEvent(manager->get_pauseData());
}

void TobbinVfx::SpongeActive(bool active, bool superStyle)
{
    if (superStyle)
        Switch(active, m_superSpongeActiveAnim, m_spongeActiveAnim);
    else
        Switch(active, m_spongeActiveAnim, m_superSpongeActiveAnim);
}

void TobbinVfx::SpongeWarn(bool warn, bool superStyle)
{
    if (superStyle)
        Switch(warn, m_superSpongeWarnAnim, m_spongeWarnAnim);
    else
        Switch(warn, m_spongeWarnAnim, m_superSpongeWarnAnim);
}

// The event is read without a null test, so callers must pass one; Switch checks for it first.
void TobbinVfx::HandlePauseEvent(PauseEvent* e)
{
    CharacterVFX::HandlePauseEvent(e);
    const bool paused = e->get_paused();
    PauseIfPlaying(m_spongeActiveAnim, paused);
    PauseIfPlaying(m_spongeWarnAnim, paused);
    PauseIfPlaying(m_superSpongeActiveAnim, paused);
    PauseIfPlaying(m_superSpongeWarnAnim, paused);
}

void TobbinVfx::Recenter(SE::Vector2 worldPosition)
{
    // Without its parent there are no sponge rings to move.
    SE::Transform* offset = m_recenterOffset;
    if (offset == nullptr)
        return;
    // The local depth is read first because writing a world position with z 0 changes it. With an
    // unrotated, unscaled parent at (10, 5, 3) and a local z of -1, moving to (12, 6) gives local
    // (2, 1, -3), and the last line turns that into (2, 1, -1).
    const float depth = offset->get_localPosition().z;
    offset->set_position(SE::Vector3(worldPosition.x, worldPosition.y, 0.0f));
    const SE::Vector3 local = offset->get_localPosition();
    offset->set_localPosition(SE::Vector3(local.x, local.y, depth));
}
}

SCRIPT_MEMBERS(Corvane::Speck::TobbinVfx)
{
    SCRIPT_FIELD(m_devoBlastEffectPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_bruiserLandPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_groundSlamSpakPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_devoChargeEffect).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_spongeActivePrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_spongeWarningPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_superSpongeActivePrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_superSpongeWarningPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_recenterOffset).Private().Attribute<RevazErevav::SerializeField>();
    // From here on the fields are filled at run time by Awake, so they are not serialized, unlike
    // the prefabs and scene references above.
    SCRIPT_FIELD(m_spongeActiveAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_spongeWarnAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_superSpongeActiveAnim).Private().NotSerialized();
    SCRIPT_FIELD(m_superSpongeWarnAnim).Private().NotSerialized();
    SCRIPT_FIELD(devoBlastEffect).Private().NotSerialized();
    SCRIPT_FIELD(bruiserLandEffect).Private().NotSerialized();
    SCRIPT_FIELD(groundSpakEffect).Private().NotSerialized();
    SCRIPT_FIELD(animator).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(PlayDevoChargeEffect);
    SCRIPT_METHOD(StopDevoChargeEffect);
    SCRIPT_METHOD(DevoBlast);
    SCRIPT_METHOD(BruiserLandPoof);
    SCRIPT_METHOD(GroundSlamSpak);
    SCRIPT_METHOD(WallSliding);
    SCRIPT_METHOD(SpongeActive);
    SCRIPT_METHOD(SpongeWarn);
    SCRIPT_METHOD(Recenter);
}
