// The 2D physics library's tuning values: skin radius, restitution threshold, position
// corrections, the largest move per step, the solver's correction factors and the sleep rules.
// The library this engine links fixes several of them when it is built; the values set here are
// kept and reported whole, and GetBox2DTuningInForce tells which ones the library actually
// works with. Process-wide, main thread only.
#pragma once

struct Box2DTuning
{
    float polygonRadius = 0.01f;          // skin of polygon and edge shapes made from now on
    float velocityThreshold = 1.0f;       // restitution applies above this approach speed
    float maxLinearCorrection = 0.2f;     // per position iteration
    float maxAngularCorrection = 0.13962634f; // radians per position iteration
    float maxTranslation = 2.0f;          // per step
    float maxRotation = 1.5707964f;       // radians per step
    float baumgarte = 0.2f;
    float toiBaumgarte = 0.75f;
    float timeToSleep = 0.5f;             // seconds at rest before a body sleeps
    float linearSleepTolerance = 0.01f;
    float angularSleepTolerance = 0.034906585f; // radians per second
};

// Stores every value. The skin radius is read by the engine's shapes, the restitution
// threshold goes into every fixture made afterwards (Box2DWorld::SetRestitutionThreshold
// reaches existing ones).
void SetBox2DTuning(const Box2DTuning& tuning);
const Box2DTuning& GetBox2DTuning();
// What the library works with: the values that take effect at run time as set, the ones
// fixed when it was built as built.
Box2DTuning GetBox2DTuningInForce();
