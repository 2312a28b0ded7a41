/*
 * Carries out a spawn plan read from the placement. OnInit picks the prefab and the count and sets
 * m_init, without which DoUpdate does nothing. DoUpdate then runs the respawn clock only while no
 * spawned character is alive, and Spawn makes the next one, prepares it and counts it.
 */
#include "Game/Doodads/SpawnerDoodad.h"

#include "Game/Characters/Npc.h"
#include "Game/Characters/NpcParameterTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Time/GameTime.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck::Gameplay::Doodads
{
namespace SE = RevazErevav;
using Corvane::Speck::Npc;
using Corvane::Speck::NpcPrefabParameter;

void SpawnerDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* parameter)
{
    Doodad::OnInit(parameter);
    // The array is kept whole because Spawn passes it to the OnInit of every character it makes.
    rawDoodadParameters = parameter;
    if (parameter != nullptr)
        for (DoodadParameters* entry : *parameter)
        {
            auto* prefabParameter = ScriptCastTo<NpcPrefabParameter>(entry);
            if (prefabParameter == nullptr || !Framework::IsAlive(prefabParameter->get_npcPrefab()))
                continue;
            npcPrefab = prefabParameter->get_npcPrefab();
            infiniteSpawns = prefabParameter->get_infiniteSpawns();
            totalQuantityToSpawn = prefabParameter->get_spawnQuantity();
            quantitySpawned = 0;
            // The first character comes on the first update.
            elapsedTime = m_respawnTime;
            m_init = true;
        }
    if (m_init)
        return;
    Framework::LogWarning(Framework::RealTimeInBraces() +
                          "Spawner doodad has no npc to spawn.");
    // Destroy is deferred, so the spawner is disabled first to keep it from updating in the
    // meantime.
    set_enabled(false);
    SE::Object::Destroy(get_gameObject());
}

ScriptArrayOf<System::Type*>* SpawnerDoodad::get_doodadParameterTypes()
{
    System::Type* own = ScriptSystemTypeOf<NpcPrefabParameter>();
    // The prefab is read from the parent's component and not from npcPrefab, so the answer does
    // not depend on OnInit having run. The character's own types are added to the spawner's
    // because the character is initialised from the same parameters.
    SE::Transform* parent = get_transform()->get_parent();
    auto* placed = parent != nullptr ? parent->GetComponent<NpcPrefabParameter>() : nullptr;
    if (Framework::IsAlive(placed) && Framework::IsAlive(placed->get_npcPrefab()))
        return DoodadParameters::CombineTypes(placed->get_npcPrefab()->get_doodadParameterTypes(), own);
    ScriptArrayOf<System::Type*>* types = ScriptNewArray<System::Type*>(1);
    (*types)[0] = own;
    return types;
}

void SpawnerDoodad::DoUpdate()
{
    // The clock stands still while the character lives. With a respawn time of 3, the next one
    // comes after 3 unpaused seconds counted from its end, however long it lived.
    if (!m_init || GameplayManager::IsGameplayPaused() || Framework::IsAlive(spawnedNpc))
        return;
    elapsedTime += GameTime::get_deltaTime();
    if (elapsedTime >= m_respawnTime)
    {
        Spawn();
        // The clock restarts even when Spawn made nothing, so a spawner whose count is used up
        // just tries again in vain after each respawn time.
        elapsedTime = 0.0f;
    }
}

void SpawnerDoodad::Spawn()
{
    // These tests are needed although DoUpdate makes the first one too, because Spawn can be
    // called directly. With a total of 2, the third call finds 2 >= 2 and stops.
    if (Framework::IsAlive(spawnedNpc) || (!infiniteSpawns && quantitySpawned >= totalQuantityToSpawn))
        return;
    SE::Transform* transform = get_transform();
    spawnedNpc = ScriptCastTo<Npc>(SE::Object::Instantiate(npcPrefab, transform->get_position(), transform->get_rotation()));
    if (spawnedNpc == nullptr)
        return;
    SE::GameObject* made = spawnedNpc->get_gameObject();
    std::string name = Framework::Utf8(made->get_name());
    // Instantiate adds this seven-character suffix to the name; the loop removes every occurrence,
    // so a prefab that was itself a clone also gets its plain name back.
    for (size_t at = name.find("(Clone)"); at != std::string::npos; at = name.find("(Clone)"))
        name.erase(at, 7);
    made->set_name(Framework::Text(name));
    made->get_transform()->set_parent(transform);
    // Set after the parent, so the scale is relative to the spawner.
    made->get_transform()->set_localScale(SE::Vector3(1.0f, 1.0f, 1.0f));
    static_cast<IDoodad*>(spawnedNpc)->OnInit(rawDoodadParameters);
    ++quantitySpawned;
    // Set after OnInit, so this value stands whatever the character's initialisation chose.
    // OnEnable arms the flag again.
    spawnedNpc->m_dropsLoot = m_firstSpawn;
    m_firstSpawn = false;
}
}

// Of these fields only the respawn time is serialized; the plan and its progress are rebuilt at
// run time.
SCRIPT_MEMBERS(Corvane::Speck::Gameplay::Doodads::SpawnerDoodad)
{
    SCRIPT_FIELD(m_respawnTime);
    SCRIPT_FIELD(m_init).Private().NotSerialized();
    SCRIPT_FIELD(m_firstSpawn).Private().NotSerialized();
    SCRIPT_FIELD(npcPrefab).Private().NotSerialized();
    SCRIPT_FIELD(spawnedNpc).Private().NotSerialized();
    SCRIPT_FIELD(quantitySpawned).Private().NotSerialized();
    SCRIPT_FIELD(totalQuantityToSpawn).Private().NotSerialized();
    SCRIPT_FIELD(infiniteSpawns).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_FIELD(rawDoodadParameters).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Spawn);
}
