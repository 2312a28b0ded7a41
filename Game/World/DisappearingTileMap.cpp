/*
 * Keeps for each cover a list of the covers now revealing it, and fades the cover's material by
 * whether that list is empty. Update tests the hero's position against the box measured in Start;
 * on entering, the cover adds itself to its own list and to those of its linked covers, and on
 * leaving it takes those entries out again. Awake has to run first, because the enter and exit
 * loops count on the missing links being gone.
 */
#include "Game/World/DisappearingTileMap.h"

#include <algorithm>

#include "Game/Characters/Tobbin.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Physics/TobbinLayers.h"
#include "Game/Presentation/Audio/AudioSingleton.h"
#include "Game/Presentation/Audio/AudioSingletonEnum.h"
#include "Game/Presentation/PhysicsHelper.h"
#include "Game/Time/GameTime.h"
#include "Game/World/TileMapHelper.h"
#include "Kits/Sk2d/TileMap.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Takes out the first match only and does nothing when there is none. A cover linked twice is thus
// added twice on entering and removed twice on leaving, which keeps the lists balanced.
void RemoveOneActivator(DisappearingTileMap* cover, DisappearingTileMap* activator)
{
    auto& activators = cover->m_activators;
    if (auto found = std::find(activators.begin(), activators.end(), activator); found != activators.end())
        activators.erase(found);
}
}

void DisappearingTileMap::Awake()
{
    m_activators.clear();
    if (m_linkedTileMaps == nullptr)
        return;
    // Survivors go into a new list, so the loop's indexes do not shift as they would when removing
    // in place.
    auto* kept = ScriptNew<CoverList>();
    for (int32_t i = 0; i < m_linkedTileMaps->Count(); ++i)
        if (Framework::IsAlive((*m_linkedTileMaps)[i]))
            kept->Add((*m_linkedTileMaps)[i]);
    m_linkedTileMaps = kept;
}

void DisappearingTileMap::Start()
{
    if (!Framework::IsAlive(m_tileMap))
        return;
    SE::Transform* mapTransform = m_tileMap->get_transform();
    PhysicsHelper::SetAllChildrenToTrigger(mapTransform);
    TobbinLayers::SetAllChildrenToLayer(mapTransform, TobbinLayers::_doodadsTrigger);
    tileMapBounds = TileMapHelper::GetBounds(m_tileMap);
    m_tileMap->ForceBuild();
    SE::GameObject* renderData = m_tileMap->renderData.Get();
    // Without render data the material stays as it was, normally null; Update then still follows
    // the hero but skips the fade.
    if (renderData == nullptr)
        return;
    for (SE::Renderer* renderer : *renderData->GetComponentsInChildren<SE::Renderer>())
    {
        // The first renderer supplies the material unless one was set earlier. Giving it to all
        // the renderers lets a single set_color in Update fade the whole cover.
        if (tileMapMaterial == nullptr)
            tileMapMaterial = renderer->get_material();
        renderer->set_sharedMaterial(tileMapMaterial);
    }
    for (SE::MeshFilter* filter : *renderData->GetComponentsInChildren<SE::MeshFilter>())
        if (SE::Mesh* mesh = filter->get_mesh())
            mesh->RecalculateBounds();
}

void DisappearingTileMap::Update()
{
    // A cover without its map is switched off: its box, never measured, would otherwise take the
    // hero at the origin for inside and reveal the covers it links.
    if (!Framework::IsAlive(m_tileMap))
        return;
    if (Tobbin* hero = Tobbin::get_instance())
    {
        const SE::Vector2 at = hero->get_position();
        // The test is made at z 0, so the box has to span that plane for the hero to count as
        // inside.
        const SE::Vector3 point(at.x, at.y, 0.0f);
        // The flag turns a position test made every frame into one enter and one exit per
        // crossing; without it each frame inside would add another entry.
        if (m_isActivatingSelf)
        {
            if (!tileMapBounds.Contains(point))
                OnTobbinExit();
        }
        else if (tileMapBounds.Contains(point))
            OnTobbinEnter();
    }
    if (tileMapMaterial == nullptr)
        return;
    SE::Color color = tileMapMaterial->get_color();
    const bool hidden = get_isHidden();
    // Skips the material write once the target is reached. MoveTowards does not overshoot: with a
    // delta time of 0.02 s a step is 0.06, so going from 1.0 to 0.4 takes about ten steps, or 0.2
    // s.
    if ((!hidden && color.a > kRevealedAlpha) || (hidden && color.a < kHiddenAlpha))
    {
        color.a = SE::Mathf::MoveTowards(color.a, hidden ? kHiddenAlpha : kRevealedAlpha,
                                         kFadeSpeed * GameTime::get_deltaTime());
        tileMapMaterial->set_color(color);
    }
}

void DisappearingTileMap::OnTobbinEnter()
{
    m_isActivatingSelf = true;
    // Has to be tested before the push below, which makes the list non-empty. A cover already
    // revealed through a link makes no sound when the hero steps into it.
    if (m_activators.empty())
        if (AudioSingleton* sounds = AudioSingleton::get_instance())
            sounds->PlaySound(AudioSingletonEnum::HiddenAreaReveal, false);
    m_activators.push_back(this);
    if (m_linkedTileMaps != nullptr)
        for (int32_t i = 0; i < m_linkedTileMaps->Count(); ++i)
            (*m_linkedTileMaps)[i]->m_activators.push_back(this);
}

void DisappearingTileMap::OnTobbinExit()
{
    m_isActivatingSelf = false;
    // Other entries stay. If covers A and B both reveal this one, A's exit leaves B in the list
    // and the cover stays faded.
    RemoveOneActivator(this, this);
    if (m_linkedTileMaps != nullptr)
        for (int32_t i = 0; i < m_linkedTileMaps->Count(); ++i)
            RemoveOneActivator((*m_linkedTileMaps)[i], this);
}
}

SCRIPT_MEMBERS(Corvane::Speck::DisappearingTileMap)
{
    SCRIPT_FIELD(m_tileMap).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_linkedTileMaps).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_isActivatingSelf).Private().NotSerialized();
    SCRIPT_FIELD(tileMapBounds).Private().NotSerialized();
    SCRIPT_FIELD(tileMapMaterial).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(OnTobbinEnter);
    SCRIPT_METHOD(OnTobbinExit);
    SCRIPT_METHOD(get_tileMapBounds);
    SCRIPT_METHOD(set_tileMapBounds);
    SCRIPT_METHOD(get_tileMapMaterial);
    SCRIPT_METHOD(set_tileMapMaterial);
    SCRIPT_METHOD(get_isHidden);
}
