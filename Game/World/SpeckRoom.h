// Rooms: the unit of play of a level, a rectangle of tiles drawn and collided by one tile map, with
// its placed objects and optional music. A room's position is the centre of its bottom-left tile,
// so its bounds follow from the position and the tile map's size. Rooms sit in sections, sections
// in zones (which carry the default music); the sections, the zones and the records that describe
// rooms and sections to load (RoomMetaDataTypes.h) each have a header of their own.
#pragma once

#include "Game/Characters/RoomView.h"
#include "Game/Doodads/DoodadPlacementManager.h"
#include "Kits/Sk2d/TileMap.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/Values/Bounds.h"

namespace Corvane::Speck
{
class MovableBlockManager;
class MovingPlatform;
class RoomWater;

// What lives in the room sees it as its IRoomView.
class SpeckRoom : public RevazErevav::ScriptBehaviour, public IRoomView
{
    SCRIPT_CLASS(SpeckRoom, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "SpeckRoom")
public:
    void Awake();
    // Builds the tile map in front of the room's art and makes its colliders the map's layer and
    // its body kinematic.
    void Start();
    // The tile map's render data is a root object of its own: it is drawn and collides only while
    // its room is on, so it is switched with the room.
    void OnEnable() { SetRenderDataActive(true); }
    void OnDisable() { SetRenderDataActive(false); }
    void Init();
    void Exit();

    // Inside the bounds grown by `padding` on every side, edges included.
    bool Contains(RevazErevav::Vector2 worldPosition, float padding) const override;
    RevazErevav::Bounds CalculateRoomBounds();

    // Under a child "Tilemap", else "TilemapScale", else the room itself; looked up until found.
    sk2dTileMap* get_tilemap();
    // The active moving platforms below the room, found on first use.
    ScriptArrayOf<MovingPlatform*>* get_movingPlatforms() override;
    RevazErevav::Transform* get_doodadParent() const { return m_doodadParent; }
    System::Collections::Generic::List<ScriptString*>* get_keyActionKeys() const { return keyActionKeys; }
    void set_keyActionKeys(System::Collections::Generic::List<ScriptString*>* value) { keyActionKeys = value; }
    bool get_shakeCamera() const { return m_shakeCamera; }
    void set_shakeCamera(bool value) { m_shakeCamera = value; }
    RevazErevav::Bounds get_bounds() const override { return bounds; }
    void set_bounds(RevazErevav::Bounds value) { bounds = value; }

    ScriptString* get_roomName() override;
    ScriptString* get_sectionName();
    ScriptString* get_zoneName() override;
    ScriptString* get_universeName();
    // "zone/section/room".
    ScriptString* ToString();

    SpeckRoom* get_room() override { return this; }
    RevazErevav::Object* get_roomObject() override { return this; }
    RevazErevav::Transform* get_roomTransform() override { return get_transform(); }
    bool get_hasWater() override;

    bool m_overrideDefaultMusic = false;
    RevazErevav::AudioClip* m_musicToPlay = nullptr;
    sk2dTileMap* m_tilemap = nullptr;
    MovableBlockManager* m_movableManager = nullptr;
    bool m_shakeCamera = false;
    bool m_disableDefaultBackground = false;
    RoomWater* m_water = nullptr;
    ScriptArrayOf<MovingPlatform*>* m_movingPlatforms = nullptr;
    RevazErevav::Transform* m_doodadParent = nullptr;
    DoodadPlacementManager* m_placementManager = nullptr;
    System::Collections::Generic::List<ScriptString*>* keyActionKeys = nullptr;
    RevazErevav::Bounds bounds;

private:
    void SetRenderDataActive(bool active);
};
}
