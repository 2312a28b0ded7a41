/*
 * Runs speech requests one at a time through a single box and tells each caller when its speech is
 * over. A request passes through Begin, which stores the callback, holds the hero's input and
 * subscribes to the box's end, and then the box is told what to say. When the box reports the end,
 * the pending id and callback are moved into a request object, and a coroutine completes it at the
 * end of the frame. The pending fields describe the current speech only, so they must be taken out
 * before new speech overwrites them.
 */
#include "Game/Interface/DialogueManager.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Interface/DialogueBox.h"
#include "Game/Interface/DialogueRequest.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/Doodads/DialogueRequests.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkRoutine.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/VirtualGamepad.h"
#include "Game/Interface/DialogueDatabase.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;
}
using Corvane::Speck::DialogueBox;
using Corvane::Speck::DialogueRequest;

namespace Corvane::Speck
{
namespace
{
// Hold and release use the same key, so the two calls pair up. Without a living hero or movement
// controller nothing happens.
void SetHeroInput(bool active)
{
    if (Tobbin* hero = Tobbin::get_instance(); Framework::IsAlive(hero))
        if (TobbinMovementController* movement = hero->get_tobbinMovementController(); Framework::IsAlive(movement))
            movement->InputActive(Framework::Text(DialogueManager::_stopInputKey), active);
}

// The event goes out before the caller's callback. Texts and ad-hoc lines carry no id and so raise
// no event.
void Complete(DialogueRequest* request)
{
    if (!ScriptRuntime::StringIsNullOrEmpty(request->id))
        EventBus::get_instance()->Raise(ScriptNew<IdEvent>(request->id));
    if (request->onFinished != nullptr)
        request->onFinished->Call<void>();
}

// Plain function the box's event can call; the target is the manager that Begin put into the
// callback.
void ConversationEnded(const CvCallback& callback)
{
    static_cast<DialogueManager*>(callback.target)->OnConversationEnded();
}

// Waits for the end of the frame the box moved out in, then hands back input (unless a newer
// conversation holds it) and completes the request that ended.
bool WaitOneFrameAndFinish(FrameworkRoutine& routine)
{
    if (routine.state == 0)
        return routine.Yield(1, ScriptNew<SE::WaitForEndOfFrame>());
    auto* manager = static_cast<DialogueManager*>(routine.self);
    // New speech may have begun in the frame the old one ended. Releasing the hero then would let
    // him move while the new text shows.
    if (!manager->get_isConversationPlaying())
        SetHeroInput(true);
    // Input is handed back before this call, so a callback that starts new speech takes the hold
    // again through Begin.
    Complete(static_cast<DialogueRequest*>(routine.argument));
    return false;
}

// The level objects' way to the level's dialogue manager (they stand below the interface).
bool ShowTextThroughLevelManager(ScriptString* textToShow, ScriptString* portraitId, CvCallback* onFinished)
{
    // The box is checked here because ShowText returns nothing: false tells the caller that no
    // text was shown.
    DialogueManager* manager = LevelDialogueManager();
    if (manager == nullptr || !Framework::IsAlive(manager->m_dialogueBox))
        return false;
    manager->ShowText(textToShow, portraitId, onFinished);
    return true;
}

bool PlayConversationThroughLevelManager(ScriptString* conversationId)
{
    DialogueManager* manager = LevelDialogueManager();
    if (manager == nullptr)
        return false;
    manager->PlayConversation(conversationId);
    return true;
}

// The table has static storage, so its address can be handed out for the life of the program.
constexpr DialogueRequests kLevelRequests{&ShowTextThroughLevelManager, &PlayConversationThroughLevelManager};
}

const DialogueRequests* LevelDialogueRequests()
{
    return &kLevelRequests;
}

DialogueManager* LevelDialogueManager()
{
    GameplayManager* level = GameplayManager::get_instance();
    auto* manager = level != nullptr ? ScriptCastTo<DialogueManager>(level->dialogueManager) : nullptr;
    return Framework::IsAlive(manager) ? manager : nullptr;
}
}

// The database must sit on the same game object; playing by id requires it.
void DialogueManager::Awake()
{
    m_dialogueDatabase = GetComponent<DialogueDatabase>();
    m_dialogueBox = CreateDialogueBox(m_dialogueBoxPrefab);
}

DialogueBox* DialogueManager::CreateDialogueBox(DialogueBox* prefab)
{
    RevazErevav::Transform* self = get_transform();
    RevazErevav::Object* made =
        prefab != nullptr ? Instantiate(prefab, self->get_position(), self->get_rotation()) : nullptr;
    auto* box = ScriptCastTo<DialogueBox>(made);
    // Reached both when no prefab is set and when the made object is not a dialogue box. The
    // manager then has no box, which HasBox reports to the other methods.
    if (box == nullptr)
    {
        Framework::LogWarning(Framework::RealTimeAndBlank() + "Dialogue Box prefab is not set properly.");
        return nullptr;
    }
    box->get_transform()->set_parent(self);
    // Set after the parent, since local scale is relative to it: the box ends up at the manager's
    // own scale.
    box->get_transform()->set_localScale(RevazErevav::Vector3{1.0f, 1.0f, 1.0f});
    box->get_gameObject()->SetActive(true);
    return box;
}

bool DialogueManager::HasBox()
{
    return Framework::IsAlive(m_dialogueBox);
}

bool DialogueManager::get_isConversationPlaying()
{
    return HasBox() && m_dialogueBox->get_activeConversation();
}

bool DialogueManager::get_inputActive()
{
    return HasBox() && m_dialogueBox->get_inputActive();
}

void DialogueManager::set_inputActive(bool value)
{
    if (HasBox())
        m_dialogueBox->set_inputActive(value);
}

// Leaves the pending id and callback alone, so the speech already showing still completes its own
// request.
void DialogueManager::Refuse(const std::string& warning, CvCallback* onFinished)
{
    Framework::LogWarning(warning);
    // The caller would otherwise wait for an end that never comes.
    if (onFinished != nullptr)
        onFinished->Call<void>();
}

void DialogueManager::Begin(CvCallback* onFinished)
{
    m_onFinished = onFinished;
    Corvane::Speck::SetHeroInput(false);
    // An ad-hoc conversation that takes over finds the subscription still in place. Adding the
    // callback again would put two entries in the box's list, and one end would be reported twice.
    if (!m_listeningForEnd)
    {
        m_dialogueBox->add_DialogueCompleteEvent(CvCallback::Make(&Corvane::Speck::ConversationEnded, this));
        m_listeningForEnd = true;
    }
}

// Clearing the fields as they are copied is what keeps a request from being completed twice.
DialogueRequest* DialogueManager::TakeRequest()
{
    auto* request = ScriptNew<DialogueRequest>();
    request->id = m_dialogId;
    request->onFinished = m_onFinished;
    m_dialogId = nullptr;
    m_onFinished = nullptr;
    return request;
}

void DialogueManager::PlayConversation(ScriptString* id, CvCallback* onFinished)
{
    if (!HasBox())
        return;
    if (m_dialogueBox->get_activeConversation())
    {
        Refuse(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                   " Received a request to play dialogue " + Framework::Utf8(id) +
                   " but a dialogue is already playing.",
               onFinished);
        return;
    }
    // Begin and the id come before Conversate, so the subscription and the pending request are
    // complete by the time the box can report an end.
    Begin(onFinished);
    m_dialogId = id;
    m_dialogueBox->Conversate(Framework::Required(m_dialogueDatabase)->GetConversation(id));
}

void DialogueManager::PlayConversation(ScriptArrayOf<ScriptString*>* linesToSay, ScriptString* portraitId,
                                       CvCallback* onFinished)
{
    if (!HasBox())
        return;
    // The old request must be completed before Begin overwrites its callback. The box still counts
    // as active at this point, so a text or an id that the old callback asks for is refused. The
    // hero's input stays held throughout.
    if (m_dialogueBox->get_activeConversation())
        Corvane::Speck::Complete(TakeRequest());
    Begin(onFinished);
    m_dialogId = nullptr;
    m_dialogueBox->Conversate(linesToSay, portraitId);
}

void DialogueManager::ShowText(ScriptString* textToShow, ScriptString* portraitId, CvCallback* onFinished)
{
    if (!HasBox())
        return;
    if (m_dialogueBox->get_activeConversation())
    {
        Refuse(Framework::GameTimePrefix(Corvane::Speck::GameTime::get_gameTime()) +
                   " Received a request to play dialogue but a dialogue is already playing.",
               onFinished);
        return;
    }
    Begin(onFinished);
    // A text has no id; clearing it keeps the end from raising an IdEvent for an earlier
    // conversation.
    m_dialogId = nullptr;
    m_dialogueBox->Speak(textToShow, portraitId);
}

// The warning does not stop the call: the box is told to close either way.
void DialogueManager::CloseDialogue()
{
    if (!HasBox())
        return;
    if (!m_dialogueBox->get_activeConversation())
        Framework::LogWarning(Framework::RealTimeAndBlank() + "No active dialogue box to close.");
    m_dialogueBox->Close();
}

void DialogueManager::OnConversationEnded()
{
    // Made from the same function and target as the callback added in Begin. With the flag cleared
    // below, the next Begin subscribes anew.
    if (HasBox())
        m_dialogueBox->remove_DialogueCompleteEvent(CvCallback::Make(&Corvane::Speck::ConversationEnded, this));
    m_listeningForEnd = false;
    // TakeRequest runs now, not when the coroutine resumes. If a new text begins before the frame
    // ends, its callback goes into the emptied fields, while the old id and callback wait in the
    // coroutine's argument.
    StartCoroutine(FrameworkRoutine::Make(&Corvane::Speck::WaitOneFrameAndFinish, this, TakeRequest()));
}

SCRIPT_MEMBERS(DialogueManager)
{
    SCRIPT_FIELD(m_dialogueBoxPrefab).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_onFinished).Private().NotSerialized();
    SCRIPT_FIELD(m_dialogueDatabase).Private().NotSerialized();
    SCRIPT_FIELD(m_dialogueBox).Private().NotSerialized();
    SCRIPT_FIELD(m_dialogId).Private().NotSerialized();
    SCRIPT_FIELD(m_listeningForEnd).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    // PlayConversation is overloaded, so the cast picks the version taking just an id; the two
    // that take a callback are not registered.
    builder.Method<static_cast<void (DialogueManager::*)(ScriptString*)>(&DialogueManager::PlayConversation)>(
        "PlayConversation");
    SCRIPT_METHOD(ShowText);
    SCRIPT_METHOD(CloseDialogue);
    SCRIPT_METHOD(get_isConversationPlaying);
    SCRIPT_METHOD(get_inputActive);
    SCRIPT_METHOD(set_inputActive);
}
