// A level's universe for tests whose code asks for the active room: a universe over its front world
// whose active room, `width` x `height` tiles, is made inactive so that the test can fill it before
// it wakes (or leave it asleep). The caller puts back `Universe::instance`.
#pragma once

#include "Game/Framework/FrameworkText.h"
#include "Game/World/SpeckRoom.h"
#include "Game/World/Universe.h"
#include "Game/World/World.h"
#include "Kits/Sk2d/TileMap.h"
#include "ScriptEngine/Transform.h"

namespace world_tests
{
inline Corvane::Speck::SpeckRoom* MakeActiveRoom(const char* name, int32_t width, int32_t height)
{
    using namespace Corvane::Speck;
    auto object = [](const char* objectName) { return ScriptNew<RevazErevav::GameObject>(Framework::Text(objectName)); };
    auto* world = object("World")->AddComponent<World>();
    auto* universe = object("Level")->AddComponent<Universe>();
    universe->m_frontWorld = world;
    RevazErevav::GameObject* roomObject = object(name);
    roomObject->SetActive(false);
    auto* tiles = object("Tilemap")->AddComponent<sk2dTileMap>();
    tiles->get_transform()->set_parent(roomObject->get_transform());
    tiles->width = width;
    tiles->height = height;
    auto* room = roomObject->AddComponent<SpeckRoom>();
    world->set_activeRoom(room);
    Universe::instance = universe;
    return room;
}
}
