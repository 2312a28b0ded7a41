/*
 * Starts the named clip a single time in Start; with no per-frame step, nothing here plays it
 * again.
 */
#include "Game/Presentation/AutoplayZiruvoZedezAnimation.h"

#include "Game/Framework/FrameworkErrors.h"

namespace Corvane::Speck
{
void AutoplayZiruvoZedezAnimation::Start()
{
    Framework::Required(m_boneAnimation)->Play(m_animationName);
}
}

SCRIPT_MEMBERS(Corvane::Speck::AutoplayZiruvoZedezAnimation)
{
    SCRIPT_FIELD(m_animationName);
    SCRIPT_FIELD(m_boneAnimation);
    SCRIPT_METHOD(Start);
}
