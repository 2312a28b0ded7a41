// The tally's coin count: it counts the level's collected coins up from 0 with a tick sound every
// 0.05 s of game time, started when the tally machine's state enables its object.
#pragma once

#include "Game/Interface/HudFades.h"
#include "Game/Presentation/Counter.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"

namespace Corvane::Speck
{
class TallyCoins : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(TallyCoins, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "TallyCoins")
public:
    // Counts 0 to the level's coins (0 without level statistics), ticking while it counts.
    void OnEnable();
    // The count reached its end: the ticking stops.
    void OnCounterFinish(int32_t finalValue);
    // Plays the tick after every 0.05 s of game time, until stopped.
    HudRoutine PlaySfx();
    // Ends once `seconds` of game time have gone.
    HudRoutine WaitForSecond(float seconds);

    static constexpr float kTickSeconds = 0.05f;

    Counter* m_coinCounter = nullptr;
    RevazErevav::AudioClip* m_counterSfx = nullptr;
};
}
