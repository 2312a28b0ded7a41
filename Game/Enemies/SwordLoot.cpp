#include "Game/Enemies/SwordLoot.h"

#include <cmath>

#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Math/Interpolate.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

void SwordLoot::Start()
{
    m_startPosition = get_transform()->get_position();
    // A stored float time that is not a number is never reached: the sword would stay for good.
    if (std::isnan(floatTime))
    {
        Framework::LogError(Framework::EngineTimePrefix() + "SwordLoot " + Framework::Utf8(get_gameObject()->get_name()) +
                            " has a float time that is not a number; it goes at once.");
        floatTime = 0.0f;
    }
}

void SwordLoot::Update()
{
    m_elapsedTime += SE::Time::get_deltaTime();
    // A rise of no time has no curve to follow: it only goes.
    if (floatTime > 0.0f)
    {
        const float y = Interpolate::EaseInOutExpo(m_startPosition.y, floatHeight, m_elapsedTime, floatTime);
        get_transform()->set_position(SE::Vector3(m_startPosition.x, y, m_startPosition.z));
    }
    if (m_elapsedTime >= floatTime)
        SE::Object::Destroy(get_gameObject());
}
}

SCRIPT_MEMBERS(Corvane::Speck::SwordLoot)
{
    SCRIPT_FIELD(flavorString);
    SCRIPT_FIELD(floatHeight);
    SCRIPT_FIELD(floatTime);
    SCRIPT_FIELD(m_startPosition).Private();
    SCRIPT_FIELD(m_elapsedTime).Private();
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(Update);
}
