/*
 * Runs a displayed number from a start to a final value over m_countingTime seconds. Count sets up
 * the run and Update advances it by delta time; both write through set_current, which keeps the
 * value and the text in step. A run is over once m_current equals final, which is also what makes
 * Update idle.
 */
#include "Game/Presentation/Counter.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace
{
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
    // Must come before set_current, which writes to this text.
    counterText = get_gameObject()->GetComponent<CvUITxt>();
    elapsedTime = 0.0f;
    set_current(startValue);
    start = startValue;
    final = finalValue;
    // Written as a negation so that NaN is caught along with negative values.
    if (!(m_countingTime >= 0.0f))
        Framework::LogError("Counter counting time " + std::to_string(m_countingTime) +
                            " is not a length of time; the count shows its final value at once");
    // Update returns at once when the values are equal, so a count with nothing to run has to
    // raise Finished here.
    if (final == m_current)
        RaiseEvent<int32_t>(Finished, final);
}

void Counter::Update()
{
    if (m_current == final)
        return;
    elapsedTime += Time::get_deltaTime();
    // A counting time of 0 (or one that is no length at all) counts at once instead of dividing
    // by it; the end shows the final value exactly, which a float sum of large counts may miss.
    const float progress = m_countingTime > 0.0f ? std::min(elapsedTime, m_countingTime) / m_countingTime : 1.0f;
    if (progress >= 1.0f)
        set_current(final);
    else
        set_current(static_cast<int32_t>(std::round(static_cast<double>(start) +
                                                    (static_cast<double>(final) - start) * progress)));
    // Rounding can end the count a little early: from 0 to 10 over 2 s, 1.92 s gives 9.6, shown as
    // 10. Finished is raised then, and the check at the top keeps later frames from raising it
    // again.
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
