#include "Game/Interface/DialogueManager.h"

#include "Game/Characters/Tobbin.h"
#include "Game/Characters/TobbinMovementController.h"
#include "Game/DoodadBase/MessageStamps.h"
#include "Game/Doodads/DialogueRequests.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventRecords.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Input/VirtualGamepad.h"
#include "Game/Input/VirtualGamepadSupport.h"
#include "Game/Interface/DialogueBoxParts.h"
#include "Game/Interface/DialogueDatabase.h"
#include "Game/Level/GameplayManager.h"
#include "Game/Time/GameTime.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "ScriptEngine/Time.h"
#include "ScriptEngine/Transform.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
void SetHeroInput(bool active)
{
    if (Tobbin* hero = Tobbin::get_instance(); Framework::IsAlive(hero))
        if (TobbinMovementController* movement = hero->get_tobbinMovementController(); Framework::IsAlive(movement))
            movement->InputActive(Framework::Text(DialogueManager::_stopInputKey), active);
}

void Complete(DialogueRequest* request)
{
    if (!ScriptRuntime::StringIsNullOrEmpty(request->id))
        EventBus::get_instance()->Raise(ScriptNew<IdEvent>(request->id));
    if (request->onFinished != nullptr)
        request->onFinished->Call<void>();
}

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
    if (!manager->get_isConversationPlaying())
        SetHeroInput(true);
    Complete(static_cast<DialogueRequest*>(routine.argument));
    return false;
}

// The level objects' way to the level's dialogue manager (they stand below the interface).
bool ShowTextThroughLevelManager(ScriptString* textToShow, ScriptString* portraitId, CvCallback* onFinished)
{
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

void DialogueBox::Update()
{
    if (get_inputActive() && m_activeConversation && ButtonInput::GetButtonDown(ButtonCode::Ok) &&
        SE::Time::get_frameCount() > m_frameBecameActive)
        AdvanceText();
}

void DialogueBox::LateUpdate()
{
    if (Framework::IsAlive(m_advanceTouchArea) && m_advanceTouchArea->get_enabled() != m_activeConversation)
        m_advanceTouchArea->set_enabled(m_activeConversation);
    if (!Framework::IsAlive(m_nextLinePrompt))
        return;
    // After the frame's typing, so the prompt and the whole line appear together; not before the
    // box stands, since Ok does not pass a line until then.
    const bool ready = get_standsInPlace() && Framework::Required(speechText)->get_isFinished();
    if (m_nextLinePrompt->get_activeSelf() != ready)
        m_nextLinePrompt->SetActive(ready);
}

bool DialogueBox::get_standsInPlace()
{
    // The slide finishes by disabling its tween; a box whose slide was never begun stands.
    return m_activeConversation && !(Framework::IsAlive(m_slide) && m_slide->get_enabled());
}

bool DialogueBox::get_inputActive()
{
    return Framework::Required(speechText)->get_enabled();
}

void DialogueBox::set_inputActive(bool value)
{
    // Destroyed before the box as the scene is torn down: no input left to switch.
    if (speechText != nullptr && !Framework::IsAlive(speechText))
        return;
    Framework::Required(speechText)->set_enabled(value);
}

void DialogueBox::Speak(ScriptString* stringID, ScriptString* whoIsTalking)
{
    if (!m_activeConversation)
        MoveIn();
    Framework::Required(m_portraitSelector)->DisplayPortrait(whoIsTalking);
    Framework::Required(speechText)->TypeText(Localization::Get(stringID));
}

void DialogueBox::Conversate(DialogueConversationData* conversation)
{
    m_currentConversation = conversation;
    m_currentLine = 0;
    SayLine();
}

void DialogueBox::Conversate(ScriptArrayOf<ScriptString*>* linesToSay, ScriptString* portraitId)
{
    Conversate(ScriptNew<DialogueConversationData>(linesToSay, portraitId));
}

void DialogueBox::SayLine()
{
    // A conversation without lines would hold the hero's input for good: it ends at once.
    if (m_currentConversation == nullptr || m_currentLine >= m_currentConversation->LineCount())
    {
        MoveOut();
        return;
    }
    DialogueLineData* line = Framework::Required((*m_currentConversation->characterLines)[m_currentLine]);
    Speak(line->stringId, line->who);
    ++m_currentLine;
}

void DialogueBox::AdvanceText()
{
    TypewriterSpriteText* text = Framework::Required(speechText);
    if (!text->get_isFinished())
    {
        text->InstantText();
        return;
    }
    if (!get_standsInPlace())
        return;
    if (m_currentConversation != nullptr && m_currentLine < m_currentConversation->LineCount())
        SayLine();
    else
        MoveOut();
}

void DialogueBox::Close()
{
    if (!m_activeConversation)
        Framework::LogWarning(MessageStamps::RealTimeAndBlank() + "No open dialogue box to close.");
    MoveOut();
}

void DialogueBox::MoveIn()
{
    m_slide = TweenPosition::Begin(Framework::Required(offsetGameObject), kSlideSeconds,
                                   Framework::Required(inTransform)->get_position(), true);
    m_slide->ignoreTimeScale = true;
    m_slide->method = UITweener::Method::EaseInOut;
    m_activeConversation = true;
    m_frameBecameActive = SE::Time::get_frameCount();
}

void DialogueBox::MoveOut()
{
    m_activeConversation = false;
    m_slide = TweenPosition::Begin(Framework::Required(offsetGameObject), kSlideSeconds,
                                   Framework::Required(outTransform)->get_position(), true);
    m_slide->ignoreTimeScale = true;
    m_slide->method = UITweener::Method::EaseInOut;
    RaiseEvent(DialogueCompleteEvent);
}

void AdvanceDialogTouchButton::OnButtonTouched()
{
    VirtualGamepad* gamepad = VirtualGamepad::instance;
    if (!Framework::IsAlive(gamepad))
        return;
    m_touchedThisFrame = true;
    m_released = false;
    gamepad->OnActionPressed();
}

void AdvanceDialogTouchButton::Update()
{
    VirtualGamepad* gamepad = VirtualGamepad::instance;
    if (!m_touchedThisFrame && !m_released && Framework::IsAlive(gamepad))
    {
        m_released = true;
        gamepad->OnActionReleased();
    }
    m_touchedThisFrame = false;
}
}

using Corvane::Speck::DialogueBox;
using Corvane::Speck::DialogueRequest;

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
    if (box == nullptr)
    {
        Framework::LogWarning(Corvane::Speck::MessageStamps::RealTimeAndBlank() + "Dialogue Box prefab is not set properly.");
        return nullptr;
    }
    box->get_transform()->set_parent(self);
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
    if (!m_listeningForEnd)
    {
        m_dialogueBox->add_DialogueCompleteEvent(CvCallback::Make(&Corvane::Speck::ConversationEnded, this));
        m_listeningForEnd = true;
    }
}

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
    Begin(onFinished);
    m_dialogId = id;
    m_dialogueBox->Conversate(Framework::Required(m_dialogueDatabase)->GetConversation(id));
}

void DialogueManager::PlayConversation(ScriptArrayOf<ScriptString*>* linesToSay, ScriptString* portraitId,
                                       CvCallback* onFinished)
{
    if (!HasBox())
        return;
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
    m_dialogId = nullptr;
    m_dialogueBox->Speak(textToShow, portraitId);
}

void DialogueManager::CloseDialogue()
{
    if (!HasBox())
        return;
    if (!m_dialogueBox->get_activeConversation())
        Framework::LogWarning(Corvane::Speck::MessageStamps::RealTimeAndBlank() + "No active dialogue box to close.");
    m_dialogueBox->Close();
}

void DialogueManager::OnConversationEnded()
{
    if (HasBox())
        m_dialogueBox->remove_DialogueCompleteEvent(CvCallback::Make(&Corvane::Speck::ConversationEnded, this));
    m_listeningForEnd = false;
    StartCoroutine(FrameworkRoutine::Make(&Corvane::Speck::WaitOneFrameAndFinish, this, TakeRequest()));
}

SCRIPT_MEMBERS(Corvane::Speck::DialogueRequest)
{
    SCRIPT_FIELD(id);
    SCRIPT_FIELD(onFinished);
}

SCRIPT_MEMBERS(Corvane::Speck::DialogueBox)
{
    SCRIPT_FIELD(m_portraitSelector).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(speechText);
    SCRIPT_FIELD(offsetGameObject);
    SCRIPT_FIELD(inTransform);
    SCRIPT_FIELD(outTransform);
    SCRIPT_FIELD(m_activeConversation).Private().NotSerialized();
    SCRIPT_FIELD(m_currentConversation).Private().NotSerialized();
    SCRIPT_FIELD(m_currentLine).Private().NotSerialized();
    SCRIPT_FIELD(m_frameBecameActive).Private().NotSerialized();
    SCRIPT_FIELD(m_nextLinePrompt).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_advanceTouchArea).Private().Attribute<RevazErevav::SerializeField>();
    SCRIPT_FIELD(m_slide).Private().NotSerialized();
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
    builder.Method<static_cast<void (Corvane::Speck::DialogueBox::*)(ScriptString*, ScriptString*)>(
        &Corvane::Speck::DialogueBox::Speak)>("Speak");
    SCRIPT_METHOD(Close);
    SCRIPT_METHOD(get_activeConversation);
    SCRIPT_METHOD(get_inputActive);
    SCRIPT_METHOD(set_inputActive);
}

SCRIPT_MEMBERS(Corvane::Speck::AdvanceDialogTouchButton)
{
    SCRIPT_FIELD(m_touchedThisFrame).Private().NotSerialized();
    SCRIPT_FIELD(m_released).Private().NotSerialized();
    SCRIPT_METHOD(OnButtonTouched);
    SCRIPT_METHOD(Update);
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
    builder.Method<static_cast<void (DialogueManager::*)(ScriptString*)>(&DialogueManager::PlayConversation)>(
        "PlayConversation");
    SCRIPT_METHOD(ShowText);
    SCRIPT_METHOD(CloseDialogue);
    SCRIPT_METHOD(get_isConversationPlaying);
    SCRIPT_METHOD(get_inputActive);
    SCRIPT_METHOD(set_inputActive);
}
