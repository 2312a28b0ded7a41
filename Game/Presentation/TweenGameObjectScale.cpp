/*
 * Eases a scale from minScale to maxScale by game time elapsed since lerpStart, which Start sets
 * and OnEnable may set again.
 */
#include "Game/Presentation/TweenGameObjectScale.h"

#include "Game/Time/GameTime.h"
#include "ScriptEngine/Mathf.h"

namespace Corvane::Speck
{
namespace
{
using RevazErevav::Mathf;
using RevazErevav::Vector3;
}

void TweenGameObjectScale::Start()
{
    lerpStart = GameTime::get_gameTime();
}

void TweenGameObjectScale::OnEnable()
{
    if (!m_restartOnEnable)
        return;
    lerpStart = GameTime::get_gameTime();
    // Applies minScale now rather than at the next frame's update.
    Update();
}

void TweenGameObjectScale::Update()
{
    // The clamped ratio holds maxScale once `duration` has passed.
    const float t = Mathf::SmoothStep(0.0f, 1.0f, (GameTime::get_gameTime() - lerpStart) / duration);
    get_transform()->set_localScale(Vector3::Lerp(minScale, maxScale, t));
}
}

SCRIPT_MEMBERS(Corvane::Speck::TweenGameObjectScale)
{
    SCRIPT_FIELD(minScale);
    SCRIPT_FIELD(maxScale);
    SCRIPT_FIELD(m_restartOnEnable);
    SCRIPT_FIELD(duration);
    SCRIPT_FIELD(lerpStart);
    SCRIPT_METHOD(Start);
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(Update);
}
