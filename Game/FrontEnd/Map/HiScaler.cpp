/*
 * Runs a two-phase timer that plays one tween forward to show an element and backward to hide it.
 */
#include "Game/FrontEnd/Map/HiScaler.h"

#include "Game/Framework/FrameworkErrors.h"
#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void HiScaler::Update()
{
    // A scene without its tweener raises the null reference here, as the game's other lost
    // references do, instead of reading through nothing.
    UITweener* tweener = Framework::Required(m_scaleUpTweener);
    m_elapsedTime += SE::Time::get_deltaTime();
    if (m_visible && m_elapsedTime > m_visibleTime)
    {
        // Subtracting the period keeps the overshoot: at 3.02 s with a visible time of 3, the
        // hidden phase starts with 0.02 s already spent, so frame lengths don't make the rhythm
        // drift. At most one switch happens per call.
        m_elapsedTime -= m_visibleTime;
        m_visible = false;
        tweener->method = UITweener::Method::EaseIn;
        tweener->PlayReverse();
    }
    else if (!m_visible && m_elapsedTime > m_hiddenTime)
    {
        m_elapsedTime -= m_hiddenTime;
        m_visible = true;
        tweener->method = UITweener::Method::BounceIn;
        tweener->PlayForward();
    }
}
}

SCRIPT_MEMBERS(Corvane::Speck::HiScaler)
{
    SCRIPT_FIELD(m_scaleUpTweener);
    SCRIPT_FIELD(m_visibleTime);
    SCRIPT_FIELD(m_hiddenTime);
    SCRIPT_FIELD(m_visible).Private().NotSerialized();
    SCRIPT_FIELD(m_elapsedTime).Private().NotSerialized();
    SCRIPT_METHOD(Update);
}
