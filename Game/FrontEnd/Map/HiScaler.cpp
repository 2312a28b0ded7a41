#include "Game/FrontEnd/Map/HiScaler.h"

#include "Kits/InterfaceToolkit/Tweens/UITweener.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void HiScaler::Update()
{
    m_elapsedTime += SE::Time::get_deltaTime();
    if (m_visible && m_elapsedTime > m_visibleTime)
    {
        m_elapsedTime -= m_visibleTime;
        m_visible = false;
        m_scaleUpTweener->method = UITweener::Method::EaseIn;
        m_scaleUpTweener->PlayReverse();
    }
    else if (!m_visible && m_elapsedTime > m_hiddenTime)
    {
        m_elapsedTime -= m_hiddenTime;
        m_visible = true;
        m_scaleUpTweener->method = UITweener::Method::BounceIn;
        m_scaleUpTweener->PlayForward();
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
