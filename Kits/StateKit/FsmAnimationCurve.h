// FsmAnimationCurve: an animation curve as an action parameter (a record so that stored action
// data can hold it in its own list).
#pragma once

#include "Kits/StateKit/KitAssembly.h"
#include "ScriptEngine/AnimationCurve.h"

namespace StateWorks::StateKit
{
class FsmAnimationCurve : public ScriptObject
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(FsmAnimationCurve, ScriptObject, kStateKitAssemblyName, "StateWorks.StateKit",
                                   "FsmAnimationCurve")
public:
    // A new curve without keys.
    FsmAnimationCurve();
    // A new curve holding a copy of the source curve's keys; copies share no curve.
    explicit FsmAnimationCurve(FsmAnimationCurve* source);

    RevazErevav::AnimationCurve* curve;
};
}
