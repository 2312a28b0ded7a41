/*
 * Registers the fields of the two load records with the script runtime and marks both types
 * serializable, so they can be stored as data.
 */
#include "Game/World/RoomMetaDataTypes.h"

#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Transform;
}
}

SCRIPT_MEMBERS(Corvane::Speck::RoomMetaData)
{
    builder.Serializable();
    SCRIPT_FIELD(roomPosition);
    SCRIPT_FIELD(roomBounds);
    SCRIPT_FIELD(roomPath);
    SCRIPT_FIELD(parentTransform);
}

SCRIPT_MEMBERS(Corvane::Speck::SectionMetaData)
{
    builder.Serializable();
    SCRIPT_FIELD(worldPosition);
    SCRIPT_FIELD(sectionPath);
}
