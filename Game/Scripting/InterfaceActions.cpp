/*
 * Drives the game's presentation from level scripts: conversations, screens, questions, cut
 * scenes, pause and music. DialogueAction stays open until the dialogue manager calls back, and
 * YesNoAction until SetResponse sends its event to the state machine; the other actions do their
 * work in OnEnter and finish there. Screens and pausing go out as events on the event bus, while
 * conversations, the cinematic flag and music go straight to the object in charge. A conversation
 * holds the hero's input once it is playing, and its completion must release it.
 */
#include "Game/Scripting/InterfaceActions.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/DefaultModel.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Framework/Model.h"
#include "Game/Framework/ServiceLocator.h"
#include "Game/Interface/DialogueManager.h"
#include "Game/Items/Ids.h"
#include "Game/Presentation/Audio/MusicService.h"
#include "Game/World/GameplayScenePresenter.h"
#include "Kits/StateKit/Fsm.h"
#include "Kits/StateKit/FsmVariables.h"

namespace Corvane::Speck
{
namespace
{
void DialogueCompleted(const CvCallback& callback)
{
    static_cast<DialogueAction*>(callback.target)->OnDialogueCompleted();
}

// Without a hero or his movement controller there is no input to hold, and the conversation
// still plays and ends the action, as the dialogue manager's own hold does.
void SetDialogueInput(bool active)
{
    Tobbin* hero = Tobbin::get_instance();
    TobbinMovementController* movement = Framework::IsAlive(hero) ? hero->get_tobbinMovementController() : nullptr;
    // Hold and release both come through here, so they pass the same key.
    if (Framework::IsAlive(movement))
        movement->InputActive(Framework::Text(DialogueAction::kInputKey), active);
}

// The warning of a dialogue manager that cannot play, and the end of the action.
void RefuseConversation(DialogueAction* action)
{
    Framework::LogWarning(Framework::RealTimeStamp() +
                          " Not playing conversation because there was a problem with the DialogueManager.");
    action->Finish();
}

// A missing text becomes an empty one, so the yes/no panel reading the model gets a string and not
// null.
ScriptString* ShownText(StateWorks::StateKit::FsmString* text)
{
    ScriptString* value = TextParameter(text);
    return value != nullptr ? value : Framework::Text("");
}
}

bool DialogueAction::get_dialogueManagerIsReady()
{
    DialogueManager* manager = LevelDialogueManager();
    // A manager busy with another conversation counts as not ready, so OnEnter refuses instead of
    // cutting in or queueing.
    return manager != nullptr && !manager->get_isConversationPlaying();
}

void DialogueAction::OnEnter()
{
    if (!get_dialogueManagerIsReady())
    {
        RefuseConversation(this);
        return;
    }
    // The completion callback may already have run inside PlayDialogue. Its release of the input
    // would then lie behind us, and a hold taken now would have nothing to undo it.
    if (!PlayDialogue() || get_Finished())
        return;
    // A manager that could not start it (no dialogue box) would never call back: holding the hero
    // then would hold him for good.
    if (!LevelDialogueManager()->get_isConversationPlaying())
    {
        RefuseConversation(this);
        return;
    }
    // Held last, once the conversation is known to be playing; OnDialogueCompleted gives the input
    // back.
    SetDialogueInput(false);
}

bool DialogueAction::PlayDialogue()
{
    ScriptString* portrait = TextParameter(m_portraitId);
    // Needs at least one line and a portrait id. Finishing here keeps a badly filled action from
    // blocking the script.
    if (m_linesOfDialogue == nullptr || m_linesOfDialogue->GetLength() == 0 ||
        ScriptRuntime::StringIsNullOrEmpty(portrait))
    {
        Framework::LogWarning(Framework::RealTimeStamp() + " DialogueAction not set up properly.");
        Finish();
        return false;
    }
    auto* lines = ScriptNewArray<ScriptString*>(m_linesOfDialogue->GetLength());
    // The texts are read from the script variables now, so the manager gets plain strings in the
    // same order.
    for (int32_t i = 0; i < lines->GetLength(); ++i)
        (*lines)[i] = TextParameter((*m_linesOfDialogue)[i]);
    LevelDialogueManager()->PlayConversation(
        lines, portrait, CvCallback::Make(&DialogueCompleted, this));
    // True means the conversation was handed over, not that it is playing; OnEnter asks the
    // manager about that.
    return true;
}

void DialogueAction::OnDialogueCompleted()
{
    // Released before finishing: if the script moves on to another conversation at once, that
    // one's hold is not undone by this release.
    SetDialogueInput(true);
    Finish();
}

void GuiAction::OnEnter()
{
    ScriptString* name = TextParameter(m_guiName);
    GuiEvent* open = m_optionalModel != nullptr
                         ? ScriptNew<GuiEvent>(name, GuiEvent::Command::OPEN, static_cast<Model*>(m_optionalModel), true)
                         : ScriptNew<GuiEvent>(name, GuiEvent::Command::OPEN, true);
    // The action does not wait for the screen to be closed again.
    get_eventBus()->Raise(open);
    Finish();
}

void YesNoAction::Reset()
{
    m_description = Framework::Text("Ask the player yes or no. Fires either event 'yes' or 'no'.");
}

void YesNoAction::OnEnter()
{
    // The action passes itself as the model: the panel reads its texts from here and answers
    // through SetResponse. There is no Finish, so the state stays until an event leads out of it.
    get_eventBus()->Raise(ScriptNew<GuiEvent>(Framework::Text(GuiEvent::Names::YesNoMenu), GuiEvent::Command::OPEN,
                                              static_cast<IYesNoModel*>(this), false));
}

void YesNoAction::OnExit()
{
    // Closing on exit also covers a state left by some event other than the answer.
    get_eventBus()->Raise(
        ScriptNew<GuiEvent>(Framework::Text(GuiEvent::Names::YesNoMenu), GuiEvent::Command::CLOSE, true));
}

ScriptString* YesNoAction::get_headerText()
{
    return ShownText(m_headerText);
}

ScriptString* YesNoAction::get_messageText()
{
    return ShownText(m_messageText);
}

void YesNoAction::SetResponse(bool yes)
{
    // The state needs transitions for both event names to move on after either answer.
    get_Fsm()->Event(Framework::Text(yes ? "yes" : "no"));
}

void CinematicAction::OnEnter()
{
    // One action serves both ends of a cut scene: a true flag marks it, a false one clears the
    // mark.
    Framework::Required(GameplayScenePresenter::get_instance())->set_inCinematic(FlagParameter(m_inCinematic));
    Finish();
}

void PauseAction::OnEnter()
{
    // The script's flag is the reverse of the event's: m_unpause true raises a PauseEvent with
    // false, and m_unpause false raises one with true.
    get_eventBus()->Raise(ScriptNew<PauseEvent>(!FlagParameter(m_unpause), false, nullptr));
    Finish();
}

Corvane::Audio::MusicService* MusicControlAction::get_music()
{
    // The locator is asked only while it is enabled; otherwise the answer is null and OnEnter
    // skips the music but still finishes.
    return ServiceLocator::get_isEnabled() ? ServiceLocator::get_Get()->GetService<Corvane::Audio::MusicService>()
                                           : nullptr;
}

void MusicControlAction::OnEnter()
{
    if (Corvane::Audio::MusicService* music = get_music())
    {
        // The loop flag matters only when starting; stopping uses just the clip.
        if (FlagParameter(m_audioEnabled))
            music->PlayMusic(m_audioClipToControl, FlagParameter(m_musicLoops), true);
        else
            music->StopMusic(m_audioClipToControl);
    }
    Finish();
}
}

SCRIPT_MEMBERS(Corvane::Speck::DialogueAction)
{
    SCRIPT_FIELD(m_portraitId);
    SCRIPT_FIELD(m_linesOfDialogue);
    SCRIPT_METHOD(OnDialogueCompleted);
}

SCRIPT_MEMBERS(Corvane::Speck::GuiAction)
{
    SCRIPT_FIELD(m_guiName);
    SCRIPT_FIELD(m_optionalModel);
}

SCRIPT_MEMBERS(Corvane::Speck::YesNoAction)
{
    // Matches the C++ base class, so the script type too is known as a yes/no model.
    builder.Interface<Corvane::Speck::IYesNoModel>();
    SCRIPT_FIELD(m_description);
    SCRIPT_FIELD(m_headerText);
    SCRIPT_FIELD(m_messageText);
}

SCRIPT_MEMBERS(Corvane::Speck::CinematicAction)
{
    SCRIPT_FIELD(m_inCinematic);
}

SCRIPT_MEMBERS(Corvane::Speck::PauseAction)
{
    SCRIPT_FIELD(m_unpause);
}

SCRIPT_MEMBERS(Corvane::Speck::MusicControlAction)
{
    SCRIPT_FIELD(m_audioClipToControl);
    SCRIPT_FIELD(m_audioEnabled);
    SCRIPT_FIELD(m_musicLoops);
}
