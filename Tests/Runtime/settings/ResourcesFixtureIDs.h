// The local identifiers of the objects in Fixtures/Resources.json that tests reach: the
// resource manager, the named assets "grass", "stone" and "key", grass's texture and the
// transform of the game object "Lamp".
#pragma once

#include "Runtime/core/objects/PersistentStore.h"

namespace ResourcesFixtureIDs
{
constexpr LocalIdentifierInFile kManagerLocalID = 1;
constexpr LocalIdentifierInFile kGrassLocalID = 2;
constexpr LocalIdentifierInFile kStoneLocalID = 3;
constexpr LocalIdentifierInFile kGrassTextureLocalID = 4;
constexpr LocalIdentifierInFile kKeyLocalID = 5;
constexpr LocalIdentifierInFile kLampTransformLocalID = 7;
} // namespace ResourcesFixtureIDs
