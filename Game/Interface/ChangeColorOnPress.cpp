/*
 * Fades a sprite between two colours with a coroutine started at each press or release. OnPress
 * stops the running fade, records the sprite's colour and the new target in a ColorFade, and hands
 * it to TweenToColor, which does one step per frame until kFadeSeconds has passed. Because the
 * start is the current colour, an interrupted fade turns round without a jump.
 */
#include "Game/Interface/ChangeColorOnPress.h"

#include <cmath>
#include <numbers>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/UI/SpriteFaces.h"
#include "Kits/InterfaceToolkit/UI/UISprite.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Values/Color.h"

namespace SE = RevazErevav;

namespace Corvane::Speck
{
// A press fade's ends and its time gone.
struct ColorFade : ScriptObject
{
    SCRIPT_CLASS(ColorFade, ScriptObject, kGameAssemblyName, "Corvane.Speck", "ChangeColorOnPressFade")
public:
    SE::Color start;
    SE::Color target;
    float elapsed = 0.0f;
};

namespace
{
bool TweenToColor(FrameworkRoutine& routine)
{
    auto* self = static_cast<ChangeColorOnPress*>(routine.self);
    auto* fade = static_cast<ColorFade*>(routine.argument);
    UISprite* sprite = Framework::Required(self->m_spriteToChangeColor);
    if (fade->elapsed > ChangeColorOnPress::kFadeSeconds)
    {
        // Sets the exact target at the end, so rounding in the curve leaves no difference.
        sprite->set_color(fade->target);
        return false;
    }
    // Sine ease-in-out over the fade.
    const float t = -0.5f * (std::cos(std::numbers::pi_v<float> * std::min(fade->elapsed, ChangeColorOnPress::kFadeSeconds) /
                                      ChangeColorOnPress::kFadeSeconds) -
                             1.0f);
    // At half the fade, 0.125 s, the cosine is 0 and t is 0.5; at a quarter, 0.0625 s, t is only
    // about 0.15.
    sprite->set_color(SE::Color::Lerp(fade->start, fade->target, t));
    // Added after the colour is set, so the first step still shows the start colour.
    fade->elapsed += SE::Time::get_deltaTime();
    return routine.Yield(0, nullptr);
}
}
}

// Both defaults are white and differ in alpha alone.
ChangeColorOnPress::ChangeColorOnPress() : m_normalColor{1.0f, 1.0f, 1.0f, 0.5f}, m_pressedColor{1.0f, 1.0f, 1.0f, 1.0f}
{
}

void ChangeColorOnPress::Reset()
{
    if (m_spriteToChangeColor == nullptr)
        m_spriteToChangeColor = GetComponentInChildren<UISprite>();
}

void ChangeColorOnPress::OnPress(bool pressed)
{
    // Comes before the sprite test, so an old fade is stopped even when the sprite is gone.
    StopAllCoroutines();
    if (!Framework::IsAlive(m_spriteToChangeColor))
        return;
    auto* fade = ScriptNew<Corvane::Speck::ColorFade>();
    fade->start = m_spriteToChangeColor->get_color();
    fade->target = pressed ? m_pressedColor : m_normalColor;
    StartCoroutine(FrameworkRoutine::Make(&Corvane::Speck::TweenToColor, this, fade));
}

SCRIPT_MEMBERS(Corvane::Speck::ColorFade)
{
}

SCRIPT_MEMBERS(ChangeColorOnPress)
{
    SCRIPT_FIELD(m_spriteToChangeColor).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_normalColor).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_pressedColor).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_METHOD(Reset);
    SCRIPT_METHOD(OnPress);
}
