/*
 * Launches a position shake and repeats it from the completion callback.
 */
#include "Game/Presentation/CvShakePosition.h"

#include "Game/Presentation/SceneShakeSupport.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Vector3;
}
}

void CvShakePosition::Shake()
{
    // The callback is passed by name, so this text must match the method registered below.
    LaunchShake(get_gameObject(), m_amount, m_time, "OnShakePositionComplete", false);
}

void CvShakePosition::OnShakePositionComplete()
{
    if (m_loop)
        Shake();
}

SCRIPT_MEMBERS(CvShakePosition)
{
    SCRIPT_FIELD(m_amount);
    SCRIPT_FIELD(m_time);
    SCRIPT_FIELD(m_loop);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnShakePositionComplete);
}
