// The view of the cinema scene: its picture cards, music, skip control and captions.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Kits/InterfaceToolkit/UI/UITexture.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
// Only holds references; CinemaScenePresenter reads them and does the fading, playing and
// skipping.
class CinemaSceneView : public MBView
{
    SCRIPT_CLASS(CinemaSceneView, MBView, kGameAssemblyName, "Corvane.Speck", "CinemaSceneView")
public:
    ScriptArrayOf<UITexture*>* get_cinemaCards() const { return m_cinemaCards; }
    RevazErevav::AudioClip* get_cinemaMusic() const { return m_cinemaMusic; }
    CvUIBtn* get_skipButton() const { return m_skipButton; }

    // Shown in array order; null counts as no cards.
    ScriptArrayOf<UITexture*>* m_cinemaCards = nullptr;
    // May be null, and then no music is started.
    RevazErevav::AudioClip* m_cinemaMusic = nullptr;
    // May be null; the scene can still be skipped by key.
    CvUIBtn* m_skipButton = nullptr;
};
}
