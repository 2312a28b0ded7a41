// The items' tuning values, process-wide.
#pragma once

#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// The values are static and not const: the process shares one copy of each, and a write is seen by
// whoever reads the value next.
class SpeckConfig : public ScriptObject
{
    SCRIPT_CLASS(SpeckConfig, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SpeckConfig")
public:
    static inline float ITEM_TREASURE_DETECTOR_RADIUS = 5.0f;
    static inline float ITEM_BIT_FORCE_DURATION = 15.0f;
    static inline float ITEM_FIRE_ORBS_DURATION = 15.0f;
    // A count stored as a float, so code that needs a whole number has to convert it.
    static inline float ITEM_FIRE_ORBS_PROJECTILE_COUNT = 5.0f;
    static inline float ITEM_FIRE_ORBS_PROJECTILE_SPEED = 25.0f;
    static inline float ITEM_FIRE_ORBS_DISTANCE_FROM_SPAWN_POINT = 1.5f;
    static inline bool ITEM_FIRE_ORBS_ROTATE_CLOCKWISE = false;
    static inline float WEAPON_MAGNET_BRACELET_RADIUS = 6.0f;
};
}
