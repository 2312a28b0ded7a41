/*
 * Runs a dialogue box that slides in, types out a conversation line by line and slides out again.
 * Conversate stores the lines and SayLine passes the current one to Speak, which brings the box in
 * if no conversation is active. From then on each Ok press goes through AdvanceText, which
 * completes the typing, says the next line or moves the box out. m_activeConversation marks the
 * box as open, and m_slide holds the latest slide in either direction, so an enabled m_slide means
 * the box is still moving.
 */
#include "Game/Interface/DialogueBox.h"

#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/CvCallback.h"
#include "Game/Framework/FrameworkErrors.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Input/ButtonCode.h"
#include "Game/Input/ButtonInput.h"
#include "Game/Interface/DialogueTypes.h"
#include "Game/Interface/PortraitSelector.h"
#include "Game/Interface/TypewriterSpriteText.h"
#include "Kits/InterfaceToolkit/Internal/Localization.h"
#include "Kits/InterfaceToolkit/Tweens/TweenPosition.h"
#include "ScriptEngine/Time.h"

namespace Corvane::Speck
{
namespace SE = RevazErevav;

namespace
{
// Both casts are unchecked: OnEnable supplies the DialogueBox and subscribes for GuiEvent only.
void BoxGuiEventHeard(ScriptObject* target, ScriptObject* record)
{
    static_cast<DialogueBox*>(target)->OnGuiEvent(static_cast<GuiEvent*>(record));
}
}
}
using Corvane::Speck::DialogueBox;

namespace Corvane::Speck
{
void DialogueBox::OnEnable()
{
    EventBus::get_instance()->AddListener<GuiEvent>(EventBusHandler::Make(&BoxGuiEventHeard, this));
}

void DialogueBox::OnDisable()
{
    EventBus::get_instance()->RemoveListener<GuiEvent>(EventBusHandler::Make(&BoxGuiEventHeard, this));
}

// When a GUI opens while the box is still sliding out, the slide is finished at once. An open
// conversation, or a slide already done, is left alone.
void DialogueBox::OnGuiEvent(GuiEvent* guiEvent)
{
    if (guiEvent->get_command() != GuiEvent::Command::OPEN || m_activeConversation || !Framework::IsAlive(m_slide) ||
        !m_slide->get_enabled())
        return;
    // Puts the box at its end position before the tween is switched off; disabling alone would
    // leave it halfway.
    m_slide->Sample(1.0f, true);
    m_slide->set_enabled(false);
}

void DialogueBox::Update()
{
    // The frame test keeps the press that opened the box from also advancing its first line.
    if (get_inputActive() && m_activeConversation && ButtonInput::GetButtonDown(ButtonCode::Ok) &&
        SE::Time::get_frameCount() > m_frameBecameActive)
        AdvanceText();
}

void DialogueBox::LateUpdate()
{
    // Written only on a change, so the touch area is active just while a conversation is.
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

// Input counts as active while the typewriter component is enabled, so there is no separate flag
// to keep in step.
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
    // Only the first line slides the box in; later lines find the conversation active and just
    // replace portrait and text.
    if (!m_activeConversation)
        MoveIn();
    Framework::Required(m_portraitSelector)->DisplayPortrait(whoIsTalking);
    Framework::Required(speechText)->TypeText(Localization::Get(stringID));
}

// Replaces any conversation in progress and begins again at the first line.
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
    // Now the index of the line to say next. With two lines it is 1 after the first and 2 after
    // the second, where AdvanceText finds none left and moves the box out.
    ++m_currentLine;
}

void DialogueBox::AdvanceText()
{
    TypewriterSpriteText* text = Framework::Required(speechText);
    // The first press on an unfinished line only completes it, even while the box slides in;
    // passing on takes another press.
    if (!text->get_isFinished())
    {
        text->InstantText();
        return;
    }
    // Our own rule on top of the box's advance: a finished line does not pass while the box still
    // slides in, so no line goes by before the player could read it. It stays deliberately.
    if (!get_standsInPlace())
        return;
    if (m_currentConversation != nullptr && m_currentLine < m_currentConversation->LineCount())
        SayLine();
    else
        MoveOut();
}

// With no open box it warns but still calls MoveOut, so the completion event is raised in that
// case too.
void DialogueBox::Close()
{
    if (!m_activeConversation)
        Framework::LogWarning(Framework::RealTimeAndBlank() + "No open dialogue box to close.");
    MoveOut();
}

void DialogueBox::MoveIn()
{
    m_slide = TweenPosition::Begin(Framework::Required(offsetGameObject), kSlideSeconds,
                                   Framework::Required(inTransform)->get_position(), true);
    // Lets the slide run even while the time scale is 0.
    m_slide->ignoreTimeScale = true;
    m_slide->method = UITweener::Method::EaseInOut;
    m_activeConversation = true;
    // Update compares against this frame before it accepts Ok.
    m_frameBecameActive = SE::Time::get_frameCount();
}

void DialogueBox::MoveOut()
{
    // Cleared before the event is raised, so listeners find the box closed and a Speak from one of
    // them slides it in again.
    m_activeConversation = false;
    m_slide = TweenPosition::Begin(Framework::Required(offsetGameObject), kSlideSeconds,
                                   Framework::Required(outTransform)->get_position(), true);
    m_slide->ignoreTimeScale = true;
    m_slide->method = UITweener::Method::EaseInOut;
    // Raised as the slide out begins, not when the box has gone.
    RaiseEvent(DialogueCompleteEvent);
}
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
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(Update);
    SCRIPT_METHOD(LateUpdate);
    // The cast spells out the exact signature to register, which a plain name could not do for an
    // overloaded method.
    builder.Method<static_cast<void (Corvane::Speck::DialogueBox::*)(ScriptString*, ScriptString*)>(
        &Corvane::Speck::DialogueBox::Speak)>("Speak");
    SCRIPT_METHOD(Close);
    SCRIPT_METHOD(get_activeConversation);
    SCRIPT_METHOD(get_inputActive);
    SCRIPT_METHOD(set_inputActive);
}
