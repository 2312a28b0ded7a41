// Level-script actions on the presentation: a conversation with a portrait while the hero stands
// still, a screen opened, a yes/no question (the action is the yes/no panel's model), a cut scene
// marked, the game paused or resumed, a music track started or stopped.
//
// Holds DialogueAction, GuiAction, YesNoAction, CinematicAction, PauseAction and
// MusicControlAction.
#pragma once

#include "Game/Characters/ScriptedAction.h"
#include "Game/Interface/IYesNoModel.h"

namespace RevazErevav
{
class AudioClip;
}

namespace StateWorks::StateKit
{
class FsmBool;
class FsmString;
}

class DefaultModel;

namespace Corvane::Audio
{
class MusicService;
}

namespace Corvane::Speck
{
class DialogueAction : public ScriptedAction
{
    SCRIPT_CLASS(DialogueAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "DialogueAction")
public:
    static constexpr const char* kInputKey = "__dialogueInputKey";

    // A level is running and its dialogue manager is free.
    static bool get_dialogueManagerIsReady();
    void OnEnter() override;
    // False (and finished) when the action is not set up.
    bool PlayDialogue();
    void OnDialogueCompleted();

    StateWorks::StateKit::FsmString* m_portraitId = nullptr;
    ScriptArrayOf<StateWorks::StateKit::FsmString*>* m_linesOfDialogue = nullptr;
};

class GuiAction : public ScriptedAction
{
    SCRIPT_CLASS(GuiAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "GuiAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmString* m_guiName = nullptr;
    DefaultModel* m_optionalModel = nullptr;
};

class YesNoAction : public ScriptedAction, public virtual IYesNoModel
{
    SCRIPT_CLASS(YesNoAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "YesNoAction")
public:
    void Reset() override;
    void OnEnter() override;
    void OnExit() override;
    ScriptString* get_headerText() override;
    ScriptString* get_messageText() override;
    // Sends "yes" or "no"; the state's transition leaves it.
    void SetResponse(bool yes) override;

    ScriptString* m_description = nullptr;
    StateWorks::StateKit::FsmString* m_headerText = nullptr;
    StateWorks::StateKit::FsmString* m_messageText = nullptr;
};

class CinematicAction : public ScriptedAction
{
    SCRIPT_CLASS(CinematicAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "CinematicAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmBool* m_inCinematic = nullptr;
};

class PauseAction : public ScriptedAction
{
    SCRIPT_CLASS(PauseAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "PauseAction")
public:
    void OnEnter() override;

    StateWorks::StateKit::FsmBool* m_unpause = nullptr;
};

class MusicControlAction : public ScriptedAction
{
    SCRIPT_CLASS(MusicControlAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "MusicControlAction")
public:
    static Corvane::Audio::MusicService* get_music();
    void OnEnter() override;

    RevazErevav::AudioClip* m_audioClipToControl = nullptr;
    StateWorks::StateKit::FsmBool* m_audioEnabled = nullptr;
    StateWorks::StateKit::FsmBool* m_musicLoops = nullptr;
};
}
