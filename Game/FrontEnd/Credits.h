// The title's credits roll: the lines of a text asset rise over the screen to their own music,
// faded in and out, and start again from the first line once the last has left the top, until Ok,
// Cancel or Stop. A line is a label only while it is on screen: lines are made below the last one
// as it rises and destroyed once they have passed the top.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/MBView.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/FrontEnd/TitleSceneModel.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class TitleScenePresenter;

class CreditsView : public MBView
{
    SCRIPT_CLASS(CreditsView, MBView, kGameAssemblyName, "Corvane.Speck", "CreditsView")
};

// The finished callback is void(const CvCallback&).
class CreditsPresenter : public PresenterTypes<MBGenericViewComponentPresenter, ICreditsModel, CreditsView>
{
    SCRIPT_CLASS(CreditsPresenter, MBGenericViewComponentPresenter, kGameAssemblyName, "Corvane.Speck",
                 "CreditsPresenter")
public:
    void Start();
    void Play(CvCallback* finishedCallback);
    void Stop();
    bool get_isVisible();
    void set_isVisible(bool value);
    // The lines of the text, split at every "\r\n" and every "\n".
    static ScriptArrayOf<ScriptString*>* SplitLines(ScriptString* text);
    static ScriptArrayOf<ScriptString*>* get_creditsText() { return s_creditsText; }

    ScriptObject* CreditsSequence();
    ScriptObject* EndSequence();
    void Scroll();
    void SetAlpha(float alpha);
    void ResetCreditTextToBottom();

    RevazErevav::Camera* m_creditsCamera = nullptr;
    RevazErevav::TextAsset* m_creditsSource = nullptr;
    UILabel* m_creditsLabelPrefab = nullptr;
    UILabel* m_creditsLabel = nullptr;
    UILabel* m_creditsTitleLabel = nullptr;
    RevazErevav::Transform* m_creditsParentToScroll = nullptr;
    CvUIBtn* m_backButton = nullptr;
    UIPanel* m_backButtonPanel = nullptr;
    TitleScenePresenter* m_scenePresenter = nullptr;
    float m_fadeTime = 0.5f;
    float m_scrollSpeed = 0.3f;
    RevazErevav::AudioClip* m_creditsMusic = nullptr;
    RevazErevav::AudioClip* m_menuBackSfx = nullptr;
    CvCallback* callback = nullptr;
    RevazErevav::AudioClip* m_oldMusic = nullptr;
    ScriptVector<UILabel*> m_creditLabelList;
    ScriptArrayOf<ScriptString*>* m_creditLines = nullptr;
    int32_t m_creditLineIndex = 0;

    // Split once per run and shared by later presenters.
    static inline ScriptArrayOf<ScriptString*>* s_creditsText = nullptr;

private:
    // The next line, its top at the bottom edge of `above`, centred under it.
    void InstantiateLineBelow(UILabel* above);
    float LastBottom();
};
}
