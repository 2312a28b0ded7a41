/*
 * Steps a spike through its cycle with three flags, m_respawning, m_warning and m_falling, where
 * none set means idle, and one timer, elapsedTime against totalTime, that the warning and the
 * regrowth share. DoUpdate picks the phase from the flags and calls Warn, Fall or Idle when the
 * range test or the timer allows. Idle gives the projectile a callback that leads to RespawnSpike,
 * which takes a new spike from the pool and starts the cycle again. Clip lengths set the timings,
 * so changing a clip changes the behaviour.
 */
#include "Game/Doodads/FallingSpike.h"

#include <cmath>

#include "Game/Characters/AnimProjectile.h"
#include "Game/Characters/Tobbin.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/PrefabPool.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
using RevazErevav::Vector3;

namespace
{
void CallFallingSpikeRespawn(const CvCallback& callback)
{
    // The target is the doodad that Idle put into the callback, which makes the cast valid.
    static_cast<FallingSpike*>(callback.target)->RespawnSpike();
}


RevazErevav::Rigidbody* SpikeBodyOf(AnimProjectile* spike)
{
    return Framework::Required(spike->get_gameObject()->GetComponent<RevazErevav::Rigidbody>());
}

void EnableSpikeCollider(AnimProjectile* spike, bool enabled)
{
    if (RevazErevav::Collider* collider = spike->get_gameObject()->GetComponent<RevazErevav::Collider>())
        collider->set_enabled(enabled);
}

void PlaySpikeSound(RevazErevav::AudioClip* clip)
{
    if (clip != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(clip);
}
}

void FallingSpike::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    Doodad::OnInit(doodadParams);
    InstantiateAnim();
    Idle();
}

void FallingSpike::InstantiateAnim()
{
    if (spike != nullptr || m_spikePrefab == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Did not instantiate spike animation.");
        return;
    }
    RevazErevav::Transform* parent = Framework::Required(m_spikeParent);
    spike = Framework::Required(
        ScriptCastTo<AnimProjectile>(PrefabPool::Get(m_spikePrefab, parent->get_position(), parent->get_rotation())));
    RevazErevav::Transform* placed = spike->get_transform();
    placed->set_parent(parent);
    // Written after parenting, so that the scale counts relative to the new parent.
    placed->set_localScale(Vector3(1.0f, 1.0f, 1.0f));
    RevazErevav::Rigidbody* body = SpikeBodyOf(spike);
    // Kinematic and without gravity the spike hangs still; Fall reverses both settings.
    body->set_isKinematic(true);
    body->set_useGravity(false);
    // The collider stays off while the spike grows, and Idle switches it on.
    EnableSpikeCollider(spike, false);
}

void FallingSpike::Idle()
{
    if (spike != nullptr)
    {
        spike->PlayAnim(m_spikeIdleName);
        spike->Init(this, RevazErevav::Vector2(0.0f, 0.0f), CvCallback::Make(&CallFallingSpikeRespawn, this));
        EnableSpikeCollider(spike, true);
    }
    m_respawning = false;
}

void FallingSpike::DoUpdate()
{
    if (GameplayManager::IsGameplayPaused())
    {
        if (spike != nullptr)
            SpikeBodyOf(spike)->set_useGravity(false);
        // Clearing m_falling is what lets the drop go on afterwards: m_warning is still set and
        // elapsedTime is already past totalTime, so the first update after the pause calls Fall
        // again, which restores gravity.
        m_falling = false;
        return;
    }
    if (m_respawning)
    {
        elapsedTime += GameTime::get_deltaTime();
        if (elapsedTime >= totalTime)
            Idle();
        return;
    }
    if (!m_warning)
    {
        if (get_tobbinIsInRange())
            Warn();
        return;
    }
    if (m_falling)
        return;
    elapsedTime += GameTime::get_deltaTime();
    if (elapsedTime >= totalTime)
        Fall();
}

void FallingSpike::Warn()
{
    if (spike == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "Cannot warn because spike is missing.");
        return;
    }
    elapsedTime = 0.0f;
    // The warning lasts as long as its clip: a clip of 0.8 s makes DoUpdate call Fall on the first
    // update where elapsedTime reaches 0.8.
    totalTime = spike->GetAnimLength(m_spikeWarningClipName);
    spike->PlayAnim(m_spikeWarningClipName);
    m_warning = true;
    PlaySpikeSound(m_warnSfx);
}

void FallingSpike::Fall()
{
    if (spike == nullptr)
        return;
    // Detached first, so the falling spike no longer follows the doodad's parent transform.
    spike->get_transform()->set_parent(nullptr);
    spike->StopAnim();
    RevazErevav::Rigidbody* body = SpikeBodyOf(spike);
    body->set_isKinematic(false);
    body->set_useGravity(true);
    spike->PlayAnim(m_spikeFallClipName);
    m_falling = true;
}

void FallingSpike::RespawnSpike()
{
    // A second callback during the regrowth is ignored; otherwise it would drop the spike that has
    // just been hung.
    if (m_respawning)
        return;
    PlaySpikeSound(m_breakSfx);
    m_respawning = true;
    m_warning = false;
    m_falling = false;
    // The old reference has to go before InstantiateAnim, which refuses to make a spike while one
    // is set.
    spike = nullptr;
    InstantiateAnim();
    elapsedTime = 0.0f;
    // Without a spike the time is zero, so the next unpaused update goes straight to Idle.
    totalTime = spike != nullptr ? spike->GetAnimLength(m_spikeRespawnClipName) : 0.0f;
    if (spike != nullptr)
        spike->PlayAnim(m_spikeRespawnClipName);
}

bool FallingSpike::get_isVisible()
{
    const RevazErevav::Bounds view = Framework::Required(ICameraView::get_current())->get_cameraBounds();
    const Vector3 at = get_transform()->get_position();
    const Vector3 min = view.get_min();
    const Vector3 max = view.get_max();
    return at.x >= min.x && at.x <= max.x && at.y >= min.y && at.y <= max.y;
}

bool FallingSpike::get_aboveTobbin()
{
    return Framework::Required(Tobbin::get_instance())->get_transform()->get_position().y <=
           get_transform()->get_position().y;
}

bool FallingSpike::get_horizontallyCloseToTobbin()
{
    const float heroX = Framework::Required(Tobbin::get_instance())->get_transform()->get_position().x;
    // The limit itself counts: a distance of 2 with the doodad at x 10 accepts a hero from 8 to
    // 12.
    return std::fabs(heroX - get_transform()->get_position().x) <= m_horizontalWarnDistance;
}

bool FallingSpike::get_tobbinIsInRange()
{
    // The view test goes first, so the hero, whom the other two tests require to exist, is looked
    // up only for a doodad on screen.
    return get_isVisible() && get_aboveTobbin() && get_horizontallyCloseToTobbin();
}
}

SCRIPT_MEMBERS(Corvane::Speck::FallingSpike)
{
    SCRIPT_FIELD(m_spikePrefab);
    SCRIPT_FIELD(m_spikeParent);
    SCRIPT_FIELD(m_spikeRespawnClipName);
    SCRIPT_FIELD(m_spikeIdleName);
    SCRIPT_FIELD(m_spikeWarningClipName);
    SCRIPT_FIELD(m_horizontalWarnDistance);
    SCRIPT_FIELD(m_spikeFallClipName);
    SCRIPT_FIELD(m_warnSfx);
    SCRIPT_FIELD(m_breakSfx);
    SCRIPT_FIELD(m_respawning).Private().NotSerialized();
    SCRIPT_FIELD(m_falling).Private().NotSerialized();
    SCRIPT_FIELD(m_warning).Private().NotSerialized();
    SCRIPT_FIELD(spike).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(totalTime).Private().NotSerialized();
    SCRIPT_METHOD(InstantiateAnim);
    SCRIPT_METHOD(Idle);
    SCRIPT_METHOD(Warn);
    SCRIPT_METHOD(Fall);
    SCRIPT_METHOD(RespawnSpike);
    SCRIPT_METHOD(get_tobbinIsInRange);
    SCRIPT_METHOD(get_isVisible);
    SCRIPT_METHOD(get_aboveTobbin);
    SCRIPT_METHOD(get_horizontallyCloseToTobbin);
}
