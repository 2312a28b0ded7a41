/*
 * Forwards each request to the dialogue table, which is looked up anew on every call, so a finder
 * installed later takes effect at once.
 */
#include "Game/Doodads/DialogueRequests.h"

#include "Game/Framework/CvCallback.h"

namespace Corvane::Speck
{
bool DialogueRequests::ShowText(ScriptString* textToShow, ScriptString* portraitId, CvCallback* onFinished)
{
    const DialogueRequests* requests = get_current();
    // Tested left to right, so an absent table is never read.
    return requests != nullptr && requests->showText != nullptr &&
           requests->showText(textToShow, portraitId, onFinished);
}

bool DialogueRequests::PlayConversation(ScriptString* conversationId)
{
    const DialogueRequests* requests = get_current();
    return requests != nullptr && requests->playConversation != nullptr &&
           requests->playConversation(conversationId);
}
}
