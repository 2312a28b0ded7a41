// The finished callback is void(const CvCallback&).
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Framework/MBGenericViewComponentPresenter.h"
#include "Game/Framework/PresenterTypes.h"
#include "Game/Framework/ScriptVector.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "Game/FrontEnd/CreditsView.h"
#include "Game/FrontEnd/TitleSceneFaces.h"
#include "Kits/InterfaceToolkit/Internal/UIPanel.h"
#include "Kits/InterfaceToolkit/UI/UILabel.h"
#include "ScriptEngine/Audio.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Rendering.h"

namespace Corvane::Speck
{
class TitleScenePresenter;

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
    // The roll has ended and fades out, until its callback.
    bool get_isEnding() const { return m_ending; }
    // The lines of the text, split at every "\r\n" and every "\n".
    static ScriptArrayOf<ScriptString*>* SplitLines(ScriptString* text);
    static ScriptArrayOf<ScriptString*>* get_creditsText() { return s_creditsText; }

    ScriptObject* CreditsSequence();
    ScriptObject* EndSequence();
    void Scroll();
    void SetAlpha(float alpha);
    void ResetCreditTextToBottom();
    // The roll fades in from nothing and out to nothing: it hides the menu it replaces once its own
    // first frame is drawn, and calls the menu back a frame before its fade out ends, so the menu
    // stands under the roll's faint first and last frames and no frame shows neither.
    void HideReplacedMenu();
    void CallBack();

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
    bool m_ending = false;
    // The frame the roll began: the press that opened it is not also the press that ends it.
    int32_t m_rollStartFrame = -1;
    // Ok or Cancel went down while the roll faded in: it ends once the fade in is done.
    bool m_endAfterFadeIn = false;
    // The menu the roll replaces has been hidden; the menu it hands back to has been called back.
    bool m_menuHidden = false;
    bool m_calledBack = false;

    // Split once per run and shared by later presenters.
    static inline ScriptArrayOf<ScriptString*>* s_creditsText = nullptr;

private:
    // The next line, its top at the bottom edge of `above`, centred under it.
    void InstantiateLineBelow(UILabel* above);
    float LastBottom();
};
}
