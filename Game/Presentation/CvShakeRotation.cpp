/*
 * Launches a rotation shake and repeats it from the completion callback.
 */
#include "Game/Presentation/CvShakeRotation.h"

#include "Game/Presentation/SceneShakeSupport.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;
}
}

void CvShakeRotation::Shake()
{
    LaunchShake(get_gameObject(), m_amount, m_time, "OnShakeRotationComplete", true);
}

void CvShakeRotation::OnShakeRotationComplete()
{
    // The flag is read at each completion, so clearing it lets the current shake finish.
    if (m_loop)
        Shake();
}

SCRIPT_MEMBERS(CvShakeRotation)
{
    SCRIPT_FIELD(m_amount);
    SCRIPT_FIELD(m_time);
    SCRIPT_FIELD(m_loop);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnShakeRotationComplete);
}
