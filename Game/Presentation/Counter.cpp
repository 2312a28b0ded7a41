#include "Game/Presentation/Counter.h"

#include <string>

#include "Game/Framework/UI/CvUITxt.h"
#include "ScriptEngine/Mathf.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Mathf;
using RevazErevav::Time;
}

void Counter::set_current(int32_t value)
{
    m_current = value;
    m_debugCurrent = value;
    Framework::Required(counterText)->set_text(Framework::Text(std::to_string(value)));
}

void Counter::Count(int32_t startValue, int32_t finalValue)
{
    counterText = get_gameObject()->GetComponent<CvUITxt>();
    elapsedTime = 0.0f;
    set_current(startValue);
    start = startValue;
    final = finalValue;
    if (final == m_current)
        RaiseEvent<int32_t>(Finished, final);
}

void Counter::Update()
{
    if (m_current == final)
        return;
    elapsedTime += Time::get_deltaTime();
    const float progress = std::min(elapsedTime, m_countingTime) / m_countingTime;
    set_current(Mathf::RoundToInt(static_cast<float>(start) + static_cast<float>(final - start) * progress));
    if (m_current == final)
        RaiseEvent<int32_t>(Finished, final);
}
}

SCRIPT_MEMBERS(Corvane::Speck::Counter)
{
    SCRIPT_FIELD(m_countingTime);
    SCRIPT_FIELD(m_debugCurrent);
    SCRIPT_FIELD(m_current).Private().NotSerialized();
    SCRIPT_FIELD(counterText).Private().NotSerialized();
    SCRIPT_FIELD(start).Private().NotSerialized();
    SCRIPT_FIELD(final).Private().NotSerialized();
    SCRIPT_FIELD(elapsedTime).Private().NotSerialized();
    SCRIPT_METHOD(Count);
    SCRIPT_METHOD(Update);
}
