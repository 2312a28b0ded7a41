/*
 * Fills the test level in one pass at Start, arenas first and pooled objects second. Nothing here
 * runs a level's own placement, so each copy gets its OnInit call directly, with null as the
 * argument. An unset array counts as an empty one, and entries that are not alive are skipped.
 */
#include "Assets/Demos/Game/Probes/BossesStarter.h"

#include "Game/Characters/Npc.h"
#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/IDoodad.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Presentation/PrefabPool.h"
#include "Platform/ScriptRuntime/ScriptCasts.h"
#include "ScriptEngine/Transform.h"

namespace SE = RevazErevav;

void BossesStarter::Start()
{
    for (int32_t i = 0; m_arenas != nullptr && i < m_arenas->GetLength(); ++i)
    {
        SE::GameObject* prefab = (*m_arenas)[i];
        if (!Framework::IsAlive(prefab))
            continue;
        auto* arena = ScriptCastTo<SE::GameObject>(SE::Object::Instantiate(prefab));
        // The copy is parented before its enemies are initialised, so their OnInit already runs
        // with the arena under this object.
        arena->get_transform()->set_parent(get_transform());
        ScriptArrayOf<Corvane::Speck::Npc*>* enemies = arena->GetComponentsInChildren<Corvane::Speck::Npc>();
        for (int32_t e = 0; enemies != nullptr && e < enemies->GetLength(); ++e)
            (*enemies)[e]->OnInit(nullptr);
    }
    for (int32_t i = 0; m_pooled != nullptr && i < m_pooled->GetLength(); ++i)
    {
        Corvane::Speck::Doodad* prefab = (*m_pooled)[i];
        if (!Framework::IsAlive(prefab))
            continue;
        // The prefab's own position serves as the spot, with no rotation, so moving an object in
        // the room means moving its prefab.
        auto* placed = ScriptCastTo<Corvane::Speck::Doodad>(Corvane::Speck::PrefabPool::Get(
            prefab, prefab->get_transform()->get_position(), SE::Quaternion::get_identity()));
        // OnInit is called through the IDoodad interface, and a null from the pool or the cast is
        // passed over.
        if (placed != nullptr)
            static_cast<Corvane::Speck::IDoodad*>(placed)->OnInit(nullptr);
    }
}

SCRIPT_MEMBERS(BossesStarter)
{
    SCRIPT_FIELD(m_arenas);
    SCRIPT_FIELD(m_pooled);
    SCRIPT_METHOD(Start);
}
