// Helpers the sources of CurrencyHudPresenter and VillagerHudPresenter share.
#pragma once

#include <algorithm>
#include <cmath>

#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/Presenter.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Interface/HudFades.h"
#include "Game/Presentation/CvSprite.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

// Counts are moved in doubles, which hold every 32-bit count exactly: in floats a count past 2^24
// rounds, and a roll toward it would never land.
inline int32_t RoundCount(double value)
{
    return static_cast<int32_t>(std::llround(value));
}

inline double MoveCountTowards(double current, double target, double maxDelta)
{
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The label's tint alpha, and that alpha given to the label and every present picture.
inline float LabelAlpha(CvUITxt* label)
{
    return Framework::Required(label)->get_tintColor().a;
}

inline void SetFadeAlpha(CvUITxt* label, ScriptArrayOf<CvSprite*>* sprites, float alpha)
{
    SE::Color tint = Framework::Required(label)->get_tintColor();
    tint.a = alpha;
    label->set_tintColor(tint);
    if (sprites == nullptr)
        return;
    for (CvSprite* sprite : *sprites)
        if (Framework::IsAlive(sprite))
            sprite->set_alpha(alpha);
}

// One frame of a fade over `seconds` toward `target` (0 or 1); false once the time is up.
template <class Presenter>
bool FadeFrame(FrameworkRoutine& routine, float seconds, float target, float deltaTime)
{
    HudFadeState& fade = FadeStateOf(routine);
    if (fade.elapsed >= seconds)
        return false;
    fade.elapsed += deltaTime;
    const float progress = std::min(fade.elapsed, seconds) / seconds;
    static_cast<Presenter*>(routine.self)->SetAlpha(fade.startAlpha + (target - fade.startAlpha) * progress);
    return routine.Yield(1, nullptr);
}

inline HudRoutine FadeRoutine(SE::ScriptBehaviour* self, FrameworkRoutine::Step step, float startAlpha)
{
    auto* fade = ScriptNew<HudFadeState>();
    fade->startAlpha = startAlpha;
    return {FrameworkRoutine::Make(step, self, fade)};
}

inline void RestartFade(SE::ScriptBehaviour* self, const char* sequence)
{
    self->StopAllCoroutines();
    self->StartCoroutine(Framework::Text(sequence));
}
}
