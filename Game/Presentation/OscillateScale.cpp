/*
 * Adds up game-clock time and folds it back and forth between the two sizes, setting the same
 * scale on all three axes. The timer is the one value carried between frames.
 */
#include "Game/Presentation/OscillateScale.h"

#include "Game/Time/GameTime.h"
#include "ScriptEngine/Mathf.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Mathf;
using RevazErevav::Vector3;
}

void OscillateScale::OnEnable()
{
    // Without the reset, an object enabled again carries on from the size at which it stopped.
    if (m_resetOnEnable)
        m_timer = 0.0f;
}

void OscillateScale::Update()
{
    m_timer += GameTime::get_deltaTime();
    // PingPong runs from 0 to the length and back, one unit per second. With sizes 1 and 1.5 and
    // the timer at 0.75, PingPong(0.75, 0.5) is 0.25 and the scale 1.25; a full swing lasts twice
    // the difference, here one second.
    const float scale = Mathf::PingPong(m_timer, maximumScale - minimumScale) + minimumScale;
    get_transform()->set_localScale(Vector3(scale, scale, scale));
}
}

SCRIPT_MEMBERS(Corvane::Speck::OscillateScale)
{
    SCRIPT_FIELD(maximumScale);
    SCRIPT_FIELD(minimumScale);
    SCRIPT_FIELD(m_resetOnEnable);
    SCRIPT_FIELD(m_timer).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
}
