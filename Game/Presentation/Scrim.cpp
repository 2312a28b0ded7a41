/*
 * Fades a widget by stepping its alpha on each update while the component is enabled. SetAlpha
 * stores the target, rate and callback and enables it; Update does the rest.
 */
#include "Game/Presentation/Scrim.h"

#include <algorithm>
#include <string>

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Kits/InterfaceToolkit/Internal/UIWidget.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
void Scrim::Update()
{
    if (!Framework::IsAlive(m_scrimSprite))
        return;
    const float alpha = m_scrimSprite->get_alpha();
    if (alpha == m_targetAlpha)
    {
        // Disabled before the callback runs, so a callback that starts another fade with SetAlpha
        // leaves the component enabled.
        set_enabled(false);
        if (m_finishedCallback != nullptr)
            m_finishedCallback->Call<void>();
        return;
    }
    const float step = m_rate * RevazErevav::Time::get_deltaTime();
    // The clamp makes the alpha meet the target exactly, which the equality test above relies on:
    // 0.9 plus a step of 0.2 stops at 1.0.
    m_scrimSprite->set_alpha(alpha < m_targetAlpha ? std::min(alpha + step, m_targetAlpha)
                                                   : std::max(alpha - step, m_targetAlpha));
}

void Scrim::SetAlpha(float alpha, float rate)
{
    // Passing null also drops the callback of an earlier fade.
    SetAlpha(alpha, rate, nullptr);
}

void Scrim::SetAlpha(float alpha, float rate, CvCallback* finishedCallback)
{
    set_enabled(true);
    m_targetAlpha = std::clamp(alpha, 0.0f, 1.0f);
    m_rate = rate;
    m_finishedCallback = finishedCallback;
}

void Scrim::SetAlphaNow(float alpha)
{
    // Nothing to show without the widget.
    if (!Framework::IsAlive(m_scrimSprite))
        return;
    m_scrimSprite->set_alpha(alpha);
    // The target moves too, so a running fade does not pull the alpha back.
    m_targetAlpha = alpha;
}
}

SCRIPT_MEMBERS(Corvane::Speck::Scrim)
{
    SCRIPT_FIELD(m_scrimSprite);
    SCRIPT_FIELD(m_targetAlpha);
    SCRIPT_FIELD(m_rate);
    SCRIPT_FIELD(m_finishedCallback).Private().NotSerialized();
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(SetAlphaNow);
    SCRIPT_METHOD(get_currentAlpha);
}
