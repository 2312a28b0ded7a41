#include "Runtime/physics2d/box2d/Box2DTuning.h"

#include <box2d/b2_common.h>

namespace box2d_tuning
{
Box2DTuning gTuning;
}

void SetBox2DTuning(const Box2DTuning& tuning)
{
    box2d_tuning::gTuning = tuning;
}

const Box2DTuning& GetBox2DTuning()
{
    return box2d_tuning::gTuning;
}

Box2DTuning GetBox2DTuningInForce()
{
    // The skin and the restitution threshold are per shape and per fixture in this library;
    // everything else is a constant of its build.
    Box2DTuning inForce;
    inForce.polygonRadius = box2d_tuning::gTuning.polygonRadius;
    inForce.velocityThreshold = box2d_tuning::gTuning.velocityThreshold;
    inForce.maxLinearCorrection = b2_maxLinearCorrection;
    inForce.maxAngularCorrection = b2_maxAngularCorrection;
    inForce.maxTranslation = b2_maxTranslation;
    inForce.maxRotation = b2_maxRotation;
    inForce.baumgarte = b2_baumgarte;
    inForce.toiBaumgarte = b2_toiBaumgarte;
    inForce.timeToSleep = b2_timeToSleep;
    inForce.linearSleepTolerance = b2_linearSleepTolerance;
    inForce.angularSleepTolerance = b2_angularSleepTolerance;
    return inForce;
}
