// What the level's objects ask of the level's dialogue manager, which stands above them (the
// gameplay interface): the manager's side answers through one table of calls, which the game's
// start-up tells how it is found (Game/FrontEnd/GameFaces.cpp); until then, or for a call the table
// leaves empty, nothing is shown or played.
#pragma once

#include <utility>

#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
struct DialogueRequests
{
    // Shows one text with the speaker's portrait through the scene's dialogue manager and calls
    // `onFinished` once the dialogue has ended (at once when the manager refuses because a dialogue
    // is already showing). False when there is no manager or it has no box: `onFinished` is then
    // never called.
    using ShowTextCall = bool (*)(ScriptString* textToShow, ScriptString* portraitId, CvCallback* onFinished);
    // Plays the conversation of that id from the dialogue database; false without a manager.
    using PlayConversationCall = bool (*)(ScriptString* conversationId);
    using Finder = const DialogueRequests* (*)();

    ShowTextCall showText = nullptr;
    PlayConversationCall playConversation = nullptr;

    // The calls of the table found; false when there is none or it leaves the call empty.
    static bool ShowText(ScriptString* textToShow, ScriptString* portraitId, CvCallback* onFinished);
    static bool PlayConversation(ScriptString* conversationId);

    // The table; null before the manager's side tells how it is found.
    static const DialogueRequests* get_current() { return s_finder != nullptr ? s_finder() : nullptr; }
    // Installs how the table is found (null takes it back) and returns the finder it replaces.
    static Finder set_finder(Finder finder) { return std::exchange(s_finder, finder); }

private:
    static inline Finder s_finder = nullptr;
};
}
