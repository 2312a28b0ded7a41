/*
 * Supplies what a shooter does at the moment it fires, leaving the timing to its base class.
 * OnInit settles the direction and the art before handing over to the base, which may fire at
 * once; from then on Spawn is one shot: clip, sound, projectile. The art made in OnInit is shared
 * by the clips, the sound's camera test and IsOnScreen.
 */
#include "Game/Doodads/StraightShooter.h"

#include <cmath>

#include "Game/Characters/Projectile.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CameraView.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/PrefabPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void LogShooterWarning(const std::string& text)
{
    Framework::LogWarning(Framework::RealTimeInBraces() + text);
}
}

ScriptArrayOf<System::Type*>* StraightShooter::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* types = ShooterDoodad::get_doodadParameterTypes();
    // CombineTypes hands back the joined array, so each result is carried into the next call;
    // dropping one would lose the types gathered so far.
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<DelayParameter>());
    types = DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<ActiveDeactiveEventIdDoodadParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<RepeatableActionParameter>());
}

void StraightShooter::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    // The side and the art first: a shooter without an activation id or delay fires its first shot
    // inside the shooter initialisation, and that shot must already go the mirrored way, play its
    // fire clip and find the art's renderer for the on-screen test (without it the test raises
    // and the firing cycle dies before its first shot).
    SE::Transform* placement = get_transform()->get_parent();
    // Read once, from the parent's scale: a placement flipped later does not turn the shooter, and
    // one without a parent fires unmirrored.
    fireLeft = placement != nullptr && placement->get_localScale().x < 0.0f;
    InstantiateArtPrefab();
    PlayIdleAnimation();
    ShooterDoodad::OnInit(doodadParams);
}

void StraightShooter::InstantiateArtPrefab()
{
    // Keeps to one art instance if this is called again.
    if (art != nullptr)
        return;
    if (!Framework::IsAlive(m_artPrefab) || !Framework::IsAlive(m_artParent))
    {
        LogShooterWarning("Cannot instantiate StraightShooter art as it is missing an art prefab or parent transform.");
        return;
    }
    art = InstantiateAnim(m_artPrefab, m_artParent);
}

void StraightShooter::PlayIdleAnimation()
{
    PlayArtClip(art, m_idleClipName);
}

bool StraightShooter::IsOnScreen()
{
    // Art, renderer and camera view are all required here, unlike in PlayFireSfx, where missing
    // art only means silence.
    auto* renderer = Framework::Required(art)->get_gameObject()->GetComponent<SE::Renderer>();
    return Framework::Required(ICameraView::get_current())->IsInsideCameraBounds(Framework::Required(renderer)->get_bounds());
}

void StraightShooter::Spawn()
{
    // The projectile comes last and has its own checks, so a shooter with a bad projectile setup
    // still plays its clip and sound.
    PlayFireAnimation();
    PlayFireSfx();
    FireProjectile();
}

void StraightShooter::PlayFireAnimation()
{
    PlayFireClip(art, m_fireClipName, m_idleClipName);
}

void StraightShooter::PlayFireSfx()
{
    if (m_fireSfx != nullptr && art != nullptr && art->OnCamera(SE::Camera::get_main()))
        Corvane::Audio::AudioManager::PlayOneShot(m_fireSfx);
}

// A failed check costs this shot alone: nothing has been taken from the pool yet, and the next
// Spawn tries again.
void StraightShooter::FireProjectile()
{
    // A speed that is not finite would launch a projectile whose position the physics makes NaN.
    if (!Framework::IsAlive(m_projectilePrefab) || !Framework::IsAlive(m_projectileSpawnPoint) ||
        !std::isfinite(m_projectileSpeed))
    {
        LogShooterWarning("StraightShooter cannot fire a projectile because the projectiles are not set up properly.");
        return;
    }
    auto* shot = ScriptCastTo<Projectile>(PrefabPool::Get(m_projectilePrefab));
    SE::Transform* transform = shot->get_transform();
    // A pooled object may still carry the pose and parent of an earlier shot, so all three are set
    // before Init launches it.
    transform->set_position(m_projectileSpawnPoint->get_position());
    transform->set_rotation(m_projectileSpawnPoint->get_rotation());
    transform->set_parent(get_transform()->get_parent());
    const SE::Vector3 right = m_projectileSpawnPoint->get_right();
    SE::Vector2 velocity(right.x * m_projectileSpeed, right.y * m_projectileSpeed);
    // Only x changes sign, so the climb is kept. At speed 3 with the spawn point turned 30 degrees
    // upward, the velocity is about (2.6, 1.5), or (-2.6, 1.5) when mirrored.
    if (fireLeft)
        velocity.x = -velocity.x;
    shot->Init(this, velocity);
}
}

SCRIPT_MEMBERS(Corvane::Speck::StraightShooter)
{
    SCRIPT_FIELD(m_artPrefab);
    SCRIPT_FIELD(m_artParent);
    SCRIPT_FIELD(m_projectilePrefab);
    SCRIPT_FIELD(m_projectileSpawnPoint);
    SCRIPT_FIELD(m_projectileSpeed);
    SCRIPT_FIELD(m_idleClipName);
    SCRIPT_FIELD(m_fireClipName);
    SCRIPT_FIELD(m_fireSfx);
    // Worked out anew by OnInit, so it is not saved.
    SCRIPT_FIELD(fireLeft).Private().NotSerialized();
}
