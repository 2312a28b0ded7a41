// The records that describe rooms and sections to load: a room's position, bounds, path and parent,
// a section's position and path.
//
// Holds RoomMetaData and SectionMetaData.
#pragma once

#include "ScriptEngine/Transform.h"
#include "ScriptEngine/Values/Rect.h"

namespace Corvane::Speck
{
class RoomMetaData : public ScriptObject
{
    SCRIPT_CLASS(RoomMetaData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "RoomMetaData")
public:
    RevazErevav::Vector2 roomPosition;
    RevazErevav::Rect roomBounds;
    ScriptString* roomPath = nullptr;
    RevazErevav::Transform* parentTransform = nullptr;
};

class SectionMetaData : public ScriptObject
{
    SCRIPT_CLASS(SectionMetaData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SectionMetaData")
public:
    RevazErevav::Vector2 worldPosition;
    ScriptString* sectionPath = nullptr;
};
}
