// The tally's villagers: it shows "Villagers Rescued: n of N", N the villagers the level holds, and
// brings the rescued villagers' figures in one after another on real time (so they keep coming
// while the game clock stands), started when the tally machine's state enables its object. A
// level that holds none (a town) shows no line at all.
#pragma once

#include "Game/Framework/ScriptVector.h"
#include "Game/Framework/UI/CvUITxt.h"
#include "Game/Presentation/CvAnim.h"
#include "Kits/InterfaceToolkit/Scrolling/UIGrid.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class TallyVillagersPresenter : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(TallyVillagersPresenter, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "TallyVillagersPresenter")
public:
    TallyVillagersPresenter();
    // Gathers the rescued villagers' figures (bad ids logged and skipped) and writes the count; with
    // none it switches itself off, and in a level that holds none its object goes too.
    void OnEnable();
    // One figure every m_displayEverySeconds of real time; off once all are shown.
    void Update();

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
}
