// Kinematics: the jump formulas that turn a wanted height or distance into a launch speed under
// the physics scene's gravity (its vertical part, negative downwards). SpeckConfig: the items'
// tuning values, process-wide.
#pragma once

#include "ScriptEngine/EngineAssembly.h"

namespace Corvane::Speck
{
class Kinematics : public ScriptObject
{
    SCRIPT_CLASS(Kinematics, ScriptObject, kGameAssemblyName, "Corvane.Speck", "Kinematics")
public:
    // The upward speed that reaches `targetVerticalDistance` under gravity scaled by
    // `gravityModifier`; 0 for a height that is not above 0, and 0 with a warning when gravity
    // points upwards.
    static float GetInitialVerticalVelocity(float targetVerticalDistance, float gravityModifier);
    static float GetTimeToReachApex(float verticalVelocity);
    // The upward speed that lands a jump of `xDistance` at `xVelocity` back on its starting
    // height; `highArc` changes nothing. A horizontal speed of 0 logs "Divide by zero!" and gives 0.
    static float GetVerticalVelocity(float xDistance, float xVelocity, bool highArc);
};

class SpeckConfig : public ScriptObject
{
    SCRIPT_CLASS(SpeckConfig, ScriptObject, kGameAssemblyName, "Corvane.Speck", "SpeckConfig")
public:
    static inline float ITEM_TREASURE_DETECTOR_RADIUS = 5.0f;
    static inline float ITEM_BIT_FORCE_DURATION = 15.0f;
    static inline float ITEM_FIRE_ORBS_DURATION = 15.0f;
    static inline float ITEM_FIRE_ORBS_PROJECTILE_COUNT = 5.0f;
    static inline float ITEM_FIRE_ORBS_PROJECTILE_SPEED = 25.0f;
    static inline float ITEM_FIRE_ORBS_DISTANCE_FROM_SPAWN_POINT = 1.5f;
    static inline bool ITEM_FIRE_ORBS_ROTATE_CLOCKWISE = false;
    static inline float WEAPON_MAGNET_BRACELET_RADIUS = 6.0f;
};
}
