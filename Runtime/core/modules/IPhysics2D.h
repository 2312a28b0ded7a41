// IPhysics2D: what the engine asks of the 2D physics without depending on it (the script
// message path's 2D collision argument). The 2D physics registers its manager at module start
// (SetIPhysics2D); GetIPhysics2D() is null without it. The player calls the module directly.
#pragma once

class ScriptObject;

class IPhysics2D
{
public:
    virtual ~IPhysics2D() = default;
    // Once per fixed step, after the fixed behaviours.
    virtual void FixedUpdate() = 0;
    // Once per frame, after the last fixed step.
    virtual void InterpolateBodies() = 0;
    // The script Collision2D for the side a collision message goes to; contactRecord is the
    // message's data (a queued contact record of the 2D physics).
    virtual ScriptObject* ConvertCollision2D(void* contactRecord) = 0;
};
