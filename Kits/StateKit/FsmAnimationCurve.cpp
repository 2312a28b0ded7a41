/*
 * Makes sure a curve parameter owns a curve object from either constructor on.
 */
#include "Kits/StateKit/FsmAnimationCurve.h"

namespace StateWorks::StateKit
{
FsmAnimationCurve::FsmAnimationCurve()
{
    curve = ScriptNew<RevazErevav::AnimationCurve>();
}

FsmAnimationCurve::FsmAnimationCurve(FsmAnimationCurve* source)
{
    // A null source curve gives an empty one; the source itself must not be null.
    curve = source->curve != nullptr ? ScriptNew<RevazErevav::AnimationCurve>(source->curve->get_keys())
                                     : ScriptNew<RevazErevav::AnimationCurve>();
}

SCRIPT_MEMBERS(FsmAnimationCurve)
{
    builder.Serializable();
    SCRIPT_FIELD(curve);
}
}
