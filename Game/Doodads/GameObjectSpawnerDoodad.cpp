#include "Game/Doodads/GameObjectSpawnerDoodad.h"

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameterMap.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/DoodadBase/IDoodad.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/PrefabPool.h"

namespace Corvane::Speck
{
void GameObjectSpawnerDoodad::Awake()
{
    m_doodadPrefab = m_prefab != nullptr ? m_prefab->GetComponent<Doodad>() : nullptr;
    m_doodadSupportsPooling = m_doodadPrefab != nullptr && m_doodadPrefab->get_supportsPooling();
    m_cachedTransform = get_transform();
}

void GameObjectSpawnerDoodad::Spawn()
{
    const RevazErevav::Vector3 position = m_cachedTransform->get_position();
    const RevazErevav::Quaternion rotation = m_cachedTransform->get_rotation();
    if (m_doodadSupportsPooling)
    {
        if (m_spawnParameters == nullptr)
        {
            DoodadParameterMap* own = get_doodadParameters();
            const int32_t count = own != nullptr ? own->get_Count() : 0;
            m_spawnParameters = ScriptNewArray<DoodadParameters*>(count);
            for (int32_t i = 0; i < count; ++i)
                (*m_spawnParameters)[i] = own->m_Entries[i].parameter;
        }
        auto* made = ScriptCastTo<Doodad>(PrefabPool::Get(m_doodadPrefab, position, rotation));
        made->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
        static_cast<IDoodad*>(made)->OnInit(m_spawnParameters);
        return;
    }
    if (!Framework::IsAlive(m_prefab))
    {
        Framework::LogError(Framework::RealTimeInBraces() + "GameObjectSpawnerDoodad " +
                            Framework::Utf8(get_gameObject()->get_name()) + " has no prefab to spawn.");
        return;
    }
    auto* made = ScriptCastTo<RevazErevav::GameObject>(Instantiate(m_prefab, position, rotation));
    if (made != nullptr)
        made->get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
}
}

SCRIPT_MEMBERS(Corvane::Speck::GameObjectSpawnerDoodad)
{
    SCRIPT_FIELD(m_prefab);
    SCRIPT_FIELD(m_spawnParameters).Private().NotSerialized();
    SCRIPT_FIELD(m_doodadPrefab).Private().NotSerialized();
    SCRIPT_FIELD(m_cachedTransform).Private().NotSerialized();
    SCRIPT_FIELD(m_doodadSupportsPooling).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
}
