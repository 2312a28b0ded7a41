// The view of the title scene: its buttons, animators, effects and sounds.
#pragma once

#include "Game/Framework/MBView.h"
#include "Game/Framework/UI/CvUIBtn.h"
#include "ScriptEngine/AnimatorTypes.h"
#include "ScriptEngine/Audio.h"

namespace Corvane::Speck
{
// Forward declarations are enough because the view only stores and returns these pointers; code
// that calls through one must include that presenter's own header.
class FileSelectPresenter;
class FileConfirmPresenter;
class OptionPresenter;
class CreditsPresenter;

// Holds references and one number for the title's presenter and decides nothing itself. The
// getters hand out the stored pointers as they are, so a field that was never filled comes back as
// null.
class TitleSceneView : public MBView
{
    SCRIPT_CLASS(TitleSceneView, MBView, kGameAssemblyName, "Corvane.Speck", "TitleSceneView")
public:
    CvUIBtn* get_startButton() const { return m_startButton; }
    RevazErevav::GameObject* get_fadeOutEffectPrefab() const { return m_fadeOutEffectPrefab; }
    // Gives a position, not the transform, so callers cannot move the marker through it.
    RevazErevav::Vector3 get_fadeOutEffectPosition();
    RevazErevav::AudioClip* get_titleMusic() const { return m_titleMusic; }
    RevazErevav::AudioClip* get_startSfx() const { return m_startSfx; }
    RevazErevav::AudioClip* get_pressAnyKeySfx() const { return m_pressAnyKeySfx; }
    RevazErevav::AudioClip* get_menuSelectedSfx() const { return m_menuSelectedSfx; }
    RevazErevav::AudioClip* get_menuBackSfx() const { return m_menuBackSfx; }
    // The presenter reaches this animator's bools by literal names such as "save", so renaming one
    // in the animator means changing the presenter too.
    RevazErevav::Animator* get_titleMenuAnimator() const { return m_titleMenuAnimator; }
    FileSelectPresenter* get_fileSelectPresenter() const { return m_fileSelectPresenter; }
    FileConfirmPresenter* get_confirmPresenter() const { return m_confirmPresenter; }
    OptionPresenter* get_optionPresenter() const { return m_optionPresenter; }
    CreditsPresenter* get_creditsPresenter() const { return m_creditsPresenter; }
    float get_idleStartScreenTime() const { return m_idleStartScreenTime; }

    CvUIBtn* m_startButton = nullptr;
    RevazErevav::GameObject* m_fadeOutEffectPrefab = nullptr;
    // Kept as a transform, so the place is looked up when asked for and not fixed at load.
    RevazErevav::Transform* m_fadeOutEffectPosition = nullptr;
    RevazErevav::AudioClip* m_titleMusic = nullptr;
    RevazErevav::AudioClip* m_startSfx = nullptr;
    RevazErevav::AudioClip* m_pressAnyKeySfx = nullptr;
    RevazErevav::AudioClip* m_menuSelectedSfx = nullptr;
    RevazErevav::AudioClip* m_menuBackSfx = nullptr;
    RevazErevav::Animator* m_titleMenuAnimator = nullptr;
    FileSelectPresenter* m_fileSelectPresenter = nullptr;
    FileConfirmPresenter* m_confirmPresenter = nullptr;
    OptionPresenter* m_optionPresenter = nullptr;
    CreditsPresenter* m_creditsPresenter = nullptr;
    // Stays 0 until a value is filled in; the title's presenter measures its idle start screen
    // against it.
    float m_idleStartScreenTime = 0.0f;
};
}
