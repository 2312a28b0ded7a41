/*
 * Shoots enemies made from an Npc prefab. OnInit stores the parameter array and sets up the art;
 * Spawn then plays the firing clip and sound and creates the enemy, handing it the stored array.
 * The parameter types reported for the shooter include the prefab's, so one array can serve both.
 */
#include "Game/Doodads/NpcShooter.h"

#include "Game/Characters/Npc.h"
#include "Game/Doodads/ShooterDoodad.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/Audio/AudioManager.h"
#include "Game/Presentation/CvAnim.h"
#include "Game/Presentation/PrefabPool.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
ScriptArrayOf<System::Type*>* NpcShooter::get_doodadParameterTypes()
{
    ScriptArrayOf<System::Type*>* own = ShooterDoodad::get_doodadParameterTypes();
    if (m_npcPrefab == nullptr)
        return own;
    return DoodadParameters::CombineTypes(own, m_npcPrefab->get_doodadParameterTypes());
}

void NpcShooter::OnInit(ScriptArrayOf<DoodadParameters*>* ignored)
{
    ShooterDoodad::OnInit(ignored);
    // Kept despite the argument's name, because FireProjectile passes it to each enemy.
    m_npcParameters = ignored;
    // Comes before the idle clip, which plays on this art.
    InstantiateArtPrefab();
    PlayIdleAnimation();
}

void NpcShooter::InstantiateArtPrefab()
{
    // Art that exists already is kept, so a second OnInit makes no second copy.
    if (art == nullptr && m_artPrefab != nullptr && m_artParent != nullptr)
        art = Doodad::InstantiateAnim(m_artPrefab, m_artParent);
}

void NpcShooter::PlayIdleAnimation()
{
    PlayArtClip(art, m_idleClipName);
}

void NpcShooter::Spawn()
{
    PlayFireAnimation();
    PlayFireSfx();
    FireProjectile();
}

void NpcShooter::PlayFireAnimation()
{
    PlayFireClip(art, m_fireClipName, m_idleClipName);
}

void NpcShooter::PlayFireSfx()
{
    if (m_fireSfx != nullptr)
        Corvane::Audio::AudioManager::PlayOneShot(m_fireSfx);
}

void NpcShooter::FireProjectile()
{
    // When called from Spawn, the clip and sound have already been started; only the enemy is left
    // out.
    if (m_npcPrefab == nullptr || m_projectileSpawnPoint == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeInBraces() + "NpcShooter " +
                              Framework::Utf8(get_gameObject()->get_name()) +
                              " has no enemy prefab or spawn point to fire.");
        return;
    }
    const RevazErevav::Vector3 position = m_projectileSpawnPoint->get_position();
    const RevazErevav::Quaternion rotation = m_projectileSpawnPoint->get_rotation();
    Npc* enemy = nullptr;
    // Only a copy made by Instantiate is put under the shooter's parent here; a pooled enemy keeps
    // the parent it has when Get returns it.
    if (m_npcPrefab->get_supportsPooling())
        enemy = ScriptCastTo<Npc>(PrefabPool::Get(m_npcPrefab, position, rotation));
    else
    {
        enemy = ScriptCastTo<Npc>(Instantiate(m_npcPrefab, position, rotation));
        // Lets a null result go on to the Required below instead of being dereferenced here.
        if (enemy != nullptr)
            enemy->get_transform()->set_parent(get_transform()->get_parent());
    }
    // Comes last, so OnInit runs with the enemy's position and parent already set.
    static_cast<IDoodad*>(Framework::Required(enemy))->OnInit(m_npcParameters);
}
}

SCRIPT_MEMBERS(Corvane::Speck::NpcShooter)
{
    SCRIPT_FIELD(m_artPrefab);
    SCRIPT_FIELD(m_artParent);
    SCRIPT_FIELD(m_npcPrefab);
    SCRIPT_FIELD(m_projectileSpawnPoint);
    SCRIPT_FIELD(m_idleClipName);
    SCRIPT_FIELD(m_fireClipName);
    SCRIPT_FIELD(m_fireSfx);
    SCRIPT_FIELD(m_npcParameters).Private().NotSerialized();
    SCRIPT_METHOD(FireProjectile);
}
