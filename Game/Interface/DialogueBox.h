// The dialogue box: the one box speech shows in, made from its prefab. It slides in and out, types
// each line, shows the next-line prompt once the line has finished typing and the box stands, and
// advances on Ok, though not in the frame the box moved in. A screen that opens while it slides
// away (the shop after its keeper's last line) takes it away at once.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"

class GuiEvent;
class TweenPosition;

namespace Corvane::Speck
{
class DialogueConversationData;
class PortraitSelector;
class TypewriterSpriteText;

class DialogueBox : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DialogueBox, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "DialogueBox")
public:
    void Awake() { set_inputActive(true); }
    // Listens for the screens that open over play while enabled.
    void OnEnable();
    void OnDisable();
    // A screen opening as the box slides out after its conversation ends the slide where it goes:
    // the box would otherwise show for most of a second beside the screen's plate.
    void OnGuiEvent(GuiEvent* guiEvent);
    // Ok advances, though not in the frame the box moved in (the press that opened it).
    void Update();
    // The next-line prompt shows once the line has finished typing and the box stands in place.
    void LateUpdate();

    void Speak(ScriptString* stringID, ScriptString* whoIsTalking);
    void ShowText(ScriptString* textToShow, ScriptString* portraitId) { Speak(textToShow, portraitId); }
    void Conversate(DialogueConversationData* conversation);
    void Conversate(ScriptArrayOf<ScriptString*>* linesToSay, ScriptString* portraitId);
    // Moves out, warning first when the box is not in.
    void Close();
    // Shows the whole of a line being typed, else says the next line or moves out after the last;
    // a line already typed stays while the box still slides in, so none passes before it is read.
    void AdvanceText();

    bool get_activeConversation() const { return m_activeConversation; }
    // The box is in and its slide in has ended.
    bool get_standsInPlace();
    int32_t get_frameBecameActive() const { return m_frameBecameActive; }
    // The typing's enabled state: while off, Ok does nothing and the typing stands still.
    bool get_inputActive();
    void set_inputActive(bool value);
    void add_DialogueCompleteEvent(CvCallback* callback) { DialogueCompleteEvent.push_back(callback); }
    void remove_DialogueCompleteEvent(CvCallback* callback) { RemoveLastSame(DialogueCompleteEvent, callback); }

    PortraitSelector* m_portraitSelector = nullptr;
    TypewriterSpriteText* speechText = nullptr;
    RevazErevav::GameObject* offsetGameObject = nullptr;
    RevazErevav::Transform* inTransform = nullptr;
    RevazErevav::Transform* outTransform = nullptr;
    bool m_activeConversation = false;
    DialogueConversationData* m_currentConversation = nullptr;
    int32_t m_currentLine = 0;
    CvCallbackList DialogueCompleteEvent;
    int32_t m_frameBecameActive = 0;
    // "OK >" in the box's lower right, set in the prefab (may be absent).
    RevazErevav::GameObject* m_nextLinePrompt = nullptr;
    // The screen-wide strip at the box's height whose touch says Ok, set in the prefab (may be
    // absent): touchable exactly while the box is in, so a touch on a box sliding away does not
    // reach the hero as an attack.
    RevazErevav::Collider* m_advanceTouchArea = nullptr;
    // The slide of the offset part, running while the box moves in or out.
    TweenPosition* m_slide = nullptr;

    static constexpr float kSlideSeconds = 1.0f;

private:
    // Says the next line; a conversation with no line left ends instead.
    void SayLine();
    void MoveIn();
    // Raises DialogueCompleteEvent at once: the callbacks do not wait for the slide.
    void MoveOut();
};
}
