/*
 * Derives a room's rectangle from its tile map when it wakes, and builds that map into meshes and
 * colliders when it starts. The map is kept once found, and the bounds, the build and the
 * switching of its render data all use that reference. Placed objects are left to the placement
 * manager, if the room has one. The names of section, zone and universe are read from the objects
 * above the room, so they depend on how the level is nested.
 */
#include "Game/World/SpeckRoom.h"

#include <limits>
#include <string>

#include "Game/Characters/RoomView.h"
#include "Game/Doodads/DoodadPlacementManager.h"
#include "Game/Doodads/MovingPlatform.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/World/MovableBlockManager.h"
#include "Game/World/RoomWater.h"
#include "Kits/Sk2d/TileMap.h"
#include "Platform/ScriptRuntime/ScriptFormatting.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Debug.h"
#include "ScriptEngine/Mesh.h"
#include "ScriptEngine/PhysicsTypes.h"
#include "ScriptEngine/Rendering.h"
#include "ScriptEngine/Resources.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Transform;
using RevazErevav::Vector3;

// The name of the object `levels` steps above the room, or empty when one is missing.
ScriptString* NameAbove(Transform* transform, int levels)
{
    // A walk past the top of the hierarchy stops at null, which gives the empty name below.
    for (int i = 0; i < levels && transform != nullptr; ++i)
        transform = transform->get_parent();
    return transform != nullptr ? transform->get_gameObject()->get_name() : Framework::Text("");
}
}

void SpeckRoom::Awake()
{
    keyActionKeys = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
    m_placementManager = get_gameObject()->GetComponent<DoodadPlacementManager>();
    // This also finds and keeps the tile map, which SetRenderDataActive later reads without
    // searching.
    bounds = CalculateRoomBounds();
}

void SpeckRoom::Start()
{
    sk2dTileMap* map = get_tilemap();
    if (map == nullptr)
        return;
    Transform* mapTransform = map->get_transform();
    const Vector3 local = mapTransform->get_localPosition();
    // The camera looks from negative z, so -1 brings the tiles in front of art at 0.
    mapTransform->set_localPosition(Vector3(local.x, local.y, -1.0f));
    // The steps below work on built meshes and colliders, so the build comes first.
    map->ForceBuild();
    if (RevazErevav::GameObject* renderData = map->renderData.Get())
        if (ScriptArrayOf<RevazErevav::MeshFilter*>* filters =
                renderData->GetComponentsInChildren<RevazErevav::MeshFilter>())
            for (RevazErevav::MeshFilter* filter : *filters)
                if (RevazErevav::Mesh* mesh = filter->get_mesh())
                    mesh->RecalculateBounds();
    const int32_t layer = map->get_gameObject()->get_layer();
    // Colliders may sit on child objects with layers of their own; giving them the map's layer
    // lets the layer rules treat the ground as one.
    if (ScriptArrayOf<RevazErevav::Collider*>* colliders = map->get_gameObject()->GetComponentsInChildren<RevazErevav::Collider>())
        for (RevazErevav::Collider* collider : *colliders)
            collider->get_gameObject()->set_layer(layer);
    auto* body = map->get_gameObject()->GetComponent<RevazErevav::Rigidbody>();
    if (body == nullptr)
        body = map->get_gameObject()->AddComponent<RevazErevav::Rigidbody>();
    body->set_isKinematic(true);
}

void SpeckRoom::SetRenderDataActive(bool active)
{
    // The map found at Awake; a room without one has nothing to switch.
    if (!Framework::IsAlive(m_tilemap) || !m_tilemap->renderData)
        return;
    RevazErevav::GameObject* renderData = m_tilemap->renderData.Get();
    if (renderData->get_activeSelf() != active)
        renderData->SetActive(active);
}

void SpeckRoom::Init()
{
    if (m_placementManager != nullptr)
        m_placementManager->Init();
}

void SpeckRoom::Exit()
{
    if (m_placementManager != nullptr)
        m_placementManager->Exit();
}

bool SpeckRoom::Contains(RevazErevav::Vector2 worldPosition, float padding) const
{
    const Vector3 size = bounds.get_size();
    // The constructor takes full sizes, so the padding counts twice: a room 20 wide from -0.5 to
    // 19.5 with a padding of 2 accepts x from -2.5 to 21.5. Depth is 0 for both the box and the
    // point, so only x and y matter.
    const RevazErevav::Bounds grown(bounds.get_center(),
                                    Vector3(size.x + 2.0f * padding, size.y + 2.0f * padding, 0.0f));
    return grown.Contains(Vector3(worldPosition.x, worldPosition.y, 0.0f));
}

RevazErevav::Bounds SpeckRoom::CalculateRoomBounds()
{
    sk2dTileMap* map = get_tilemap();
    // Without a map there is no size to work from, so waking such a room fails at this point.
    if (map == nullptr)
        ScriptRuntime::RaiseNullReference();
    const Vector3 at = get_transform()->get_position();
    const float left = at.x - 0.5f;
    const float bottom = at.y - 0.5f;
    const auto w = static_cast<float>(map->width);
    const auto h = static_cast<float>(map->height);
    // A room at (0, 0) with 20 by 10 tiles gets the centre (9.5, 4.5) and reaches from (-0.5,
    // -0.5) to (19.5, 9.5).
    return RevazErevav::Bounds(Vector3(left + w / 2.0f, bottom + h / 2.0f, 0.0f), Vector3(w, h, 0.0f));
}

sk2dTileMap* SpeckRoom::get_tilemap()
{
    if (m_tilemap != nullptr && Framework::IsAlive(m_tilemap))
        return m_tilemap;
    Transform* own = get_transform();
    Transform* holder = own->Find(Framework::Text("Tilemap"));
    if (holder == nullptr)
        holder = own->Find(Framework::Text("TilemapScale"));
    if (holder == nullptr)
        holder = own;
    // The argument makes the search cover inactive objects too, so a map that is switched off is
    // still found.
    ScriptArrayOf<sk2dTileMap*>* maps = holder->get_gameObject()->GetComponentsInChildren<sk2dTileMap>(true);
    const int32_t count = maps != nullptr ? maps->GetLength() : 0;
    if (RevazErevav::Debug::get_isDebugBuild() && count != 1)
        Framework::LogWarning("[" + ScriptRuntime::FormatFloat(RevazErevav::Time::get_time(), "") +
                              "] Each room should only have one tilemap associated with it.");
    // With several maps the first one found is used; with none the null is not kept as an answer,
    // so the next call searches again.
    m_tilemap = count > 0 ? (*maps)[0] : nullptr;
    return m_tilemap;
}

ScriptArrayOf<MovingPlatform*>* SpeckRoom::get_movingPlatforms()
{
    // The result is kept even when empty, so platforms added or switched on later are not picked
    // up.
    if (m_movingPlatforms == nullptr)
        m_movingPlatforms = get_gameObject()->GetComponentsInChildren<MovingPlatform>();
    return m_movingPlatforms;
}

ScriptString* SpeckRoom::get_roomName()
{
    return get_gameObject()->get_name();
}

bool SpeckRoom::get_hasWater()
{
    return Framework::IsAlive(m_water);
}

ScriptString* SpeckRoom::get_sectionName()
{
    return NameAbove(get_transform(), 1);
}

ScriptString* SpeckRoom::get_zoneName()
{
    return NameAbove(get_transform(), 2);
}

ScriptString* SpeckRoom::get_universeName()
{
    // The universe is four steps up; the object three steps up has no getter here.
    return NameAbove(get_transform(), 4);
}

ScriptString* SpeckRoom::ToString()
{
    // A missing parent gives an empty part, so a room at the top of the hierarchy reads as two
    // slashes and its name.
    return Framework::Text(Framework::Utf8(get_zoneName()) + "/" + Framework::Utf8(get_sectionName()) + "/" +
                           Framework::Utf8(get_roomName()));
}
}

SCRIPT_MEMBERS(Corvane::Speck::SpeckRoom)
{
    SCRIPT_FIELD(m_overrideDefaultMusic);
    SCRIPT_FIELD(m_musicToPlay);
    SCRIPT_FIELD(m_tilemap).Private();
    SCRIPT_FIELD(m_movableManager);
    SCRIPT_FIELD(m_shakeCamera);
    SCRIPT_FIELD(m_disableDefaultBackground);
    SCRIPT_FIELD(m_water);
    SCRIPT_FIELD(m_movingPlatforms).Private().NotSerialized();
    SCRIPT_FIELD(m_doodadParent);
    SCRIPT_FIELD(m_placementManager).Private().NotSerialized();
    SCRIPT_FIELD(keyActionKeys).Private().NotSerialized();
    SCRIPT_FIELD(bounds).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Init);
    SCRIPT_METHOD(Exit);
    SCRIPT_METHOD(Contains);
    SCRIPT_METHOD(CalculateRoomBounds);
    SCRIPT_METHOD(get_tilemap);
    SCRIPT_METHOD(get_movingPlatforms);
    SCRIPT_METHOD(get_shakeCamera);
    SCRIPT_METHOD(set_shakeCamera);
    SCRIPT_METHOD(get_doodadParent);
    SCRIPT_METHOD(get_keyActionKeys);
    SCRIPT_METHOD(set_keyActionKeys);
    SCRIPT_METHOD(get_bounds);
    SCRIPT_METHOD(set_bounds);
    SCRIPT_METHOD(get_roomName);
    SCRIPT_METHOD(get_sectionName);
    SCRIPT_METHOD(get_zoneName);
    SCRIPT_METHOD(get_universeName);
    SCRIPT_METHOD(ToString);
}
