// What the level's objects ask of the level's dialogue manager, which stands above them (the
// gameplay interface): its owner installs the calls; until it does, nothing is shown or played.
#pragma once

#include "Game/Framework/FrameworkSupport.h"

namespace Corvane::Speck::DialogueRequests
{
// Shows one text with the speaker's portrait through the scene's dialogue manager and calls
// `onFinished` once the dialogue has ended (at once when the manager refuses because a dialogue is
// already showing). False when there is no manager or it has no box: `onFinished` is then never
// called.
using ShowTextCall = bool (*)(ScriptString* textToShow, ScriptString* portraitId, CvCallback* onFinished);

void SetShowText(ShowTextCall call);
ShowTextCall GetShowText();
bool ShowText(ScriptString* textToShow, ScriptString* portraitId, CvCallback* onFinished);

// Plays the conversation of that id from the dialogue database; false without a manager.
using PlayConversationCall = bool (*)(ScriptString* conversationId);

void SetPlayConversation(PlayConversationCall call);
PlayConversationCall GetPlayConversation();
bool PlayConversation(ScriptString* conversationId);
}
