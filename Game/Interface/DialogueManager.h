// The one way the game shows speech: a conversation of the dialogue database by id, an ad-hoc list
// of lines by one speaker, or one text, in the single dialogue box made from its prefab. While
// speech shows the hero's input is held under "dialogueManagerStopInput"; at the end of the frame
// the box moves out, input returns, a conversation played by id raises its IdEvent and the
// caller's callback runs. Every request's callback runs exactly once: a refused one at once, one
// taken over by an ad-hoc conversation when it is replaced.
#pragma once

#include "Game/Framework/CvCallback.h"
#include "Game/Interface/DialogueBox.h"
#include "Game/Interface/DialogueRequest.h"
#include "ScriptEngine/ObjectModel.h"

class DialogueDatabase;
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
