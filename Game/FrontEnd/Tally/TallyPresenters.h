// The tally screen's displays, each started when the tally machine's state enables its object:
// TallyCoins counts the level's collected coins up from 0 with a tick sound every 0.05 s of game
// time; TallyVillagersPresenter shows "Villagers Rescued: n of 3" and brings the rescued villagers'
// figures in one after another on real time (so they keep coming while the game clock stands);
// SanctuaryDiscoveredPresenter only marks its screen.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Interface/HudFades.h"
#include "Game/Presentation/Counter.h"
#include "Game/Presentation/CvAnim.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
// A wait's length and the game time gone in it.
class TallyWaitState : public ScriptObject
{
    SCRIPT_CLASS(TallyWaitState, ScriptObject, kGameAssemblyName, "Corvane.Speck", "TallyWaitState")
public:
    float seconds = 0.0f;
    float elapsed = 0.0f;
};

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

class TallyVillagersPresenter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TallyVillagersPresenter, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "TallyVillagersPresenter")
public:
    TallyVillagersPresenter();
    // Gathers the rescued villagers' figures (bad ids logged and skipped) and writes the count; with
    // none it switches itself off.
    void OnEnable();
    // One figure every m_displayEverySeconds of real time; off once all are shown.
    void Update();

    static constexpr int32_t maxVillagers = 3;
    // The figures are drawn at a sixty-fourth of their own scale.
    static constexpr float kFigureScale = 0.015625f;

    float m_displayEverySeconds = 1.0f;
    UIGrid* m_villagerGrid = nullptr;
    CvUITxt* m_villagerText = nullptr;
    RevazErevav::Camera* m_tallyCamera = nullptr;
    RevazErevav::AudioClip* m_villagetTickSfx = nullptr;
    int32_t m_currentIndex = 0;
    float m_nextVillagerTime = 0.0f;
    ScriptVector<CvAnim*> foundVillagerAnimPrefabs;
};

// Marks the sanctuary screen of the tally; it has no behaviour.
class SanctuaryDiscoveredPresenter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(SanctuaryDiscoveredPresenter, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "SanctuaryDiscoveredPresenter")
};
}
