// The one way the game shows speech: a conversation of the dialogue database by id, an ad-hoc list
// of lines by one speaker, or one text, in the single dialogue box made from its prefab. While
// speech shows the hero's input is held under "dialogueManagerStopInput"; at the end of the frame
// the box moves out, input returns, a conversation played by id raises its IdEvent and the
// caller's callback runs. Every request's callback runs exactly once: a refused one at once, one
// taken over by an ad-hoc conversation when it is replaced.
#pragma once

#include "Game/Framework/FrameworkSupport.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/PhysicsTypes.h"

class DialogueDatabase;
class TweenPosition;

namespace Corvane::Speck
{
class DialogueConversationData;
class PortraitSelector;
class TypewriterSpriteText;

// A request the manager completes: its conversation's id (none for the other two kinds) and the
// caller's callback.
class DialogueRequest : public ScriptObject
{
    SCRIPT_CLASS(DialogueRequest, ScriptObject, kGameAssemblyName, "Corvane.Speck", "DialogueRequest")
public:
    ScriptString* id = nullptr;
    CvCallback* onFinished = nullptr;
};

class DialogueBox : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DialogueBox, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "DialogueBox")
public:
    void Awake() { set_inputActive(true); }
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

class AdvanceDialogTouchButton : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(AdvanceDialogTouchButton, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck",
                 "AdvanceDialogTouchButton")
public:
    // Called by the touch control each frame it is touched: Ok (with Action) is held meanwhile.
    void OnButtonTouched();
    // The first frame without a touch releases the buttons once.
    void Update();

    bool m_touchedThisFrame = false;
    bool m_released = false;
};
}

class DialogueManager;

namespace Corvane::Speck
{
struct DialogueRequests;

// The level's dialogue manager, the one its gameplay manager names (every caller reaches it there);
// none outside gameplay, or where the level names none.
DialogueManager* LevelDialogueManager();
// DialogueRequests' finder: the placed objects below show texts and play conversations through the
// level's dialogue manager.
const DialogueRequests* LevelDialogueRequests();
}

class DialogueManager : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(DialogueManager, RevazErevav::ScriptBehaviour, kGameAssemblyName, "", "DialogueManager")
public:
    static constexpr const char* _stopInputKey = "dialogueManagerStopInput";

    void Awake();

    void PlayConversation(ScriptString* id) { PlayConversation(id, nullptr); }
    // Refused (warned, the callback run at once) while speech shows.
    void PlayConversation(ScriptString* id, CvCallback* onFinished);
    // Takes over a playing conversation, completing its request first.
    void PlayConversation(ScriptArrayOf<ScriptString*>* linesToSay, ScriptString* portraitId, CvCallback* onFinished);
    // Refused (warned, the callback run at once) while speech shows.
    void ShowText(ScriptString* textToShow, ScriptString* portraitId, CvCallback* onFinished);
    void CloseDialogue();
    bool get_isConversationPlaying();
    bool get_inputActive();
    void set_inputActive(bool value);

    // The box's end: input, IdEvent and callback of the finished request at the end of the frame.
    void OnConversationEnded();

    Corvane::Speck::DialogueBox* m_dialogueBoxPrefab = nullptr;
    CvCallback* m_onFinished = nullptr;
    DialogueDatabase* m_dialogueDatabase = nullptr;
    Corvane::Speck::DialogueBox* m_dialogueBox = nullptr;
    ScriptString* m_dialogId = nullptr;
    bool m_listeningForEnd = false;

private:
    Corvane::Speck::DialogueBox* CreateDialogueBox(Corvane::Speck::DialogueBox* prefab);
    bool HasBox();
    // Warns, then lets the caller go on at once.
    void Refuse(const std::string& warning, CvCallback* onFinished);
    void Begin(CvCallback* onFinished);
    // The pending request's id and callback, taken from the manager so that a later request keeps
    // its own.
    Corvane::Speck::DialogueRequest* TakeRequest();
};
