#include "Game/Doodads/DialogueRequests.h"

namespace Corvane::Speck::DialogueRequests
{
namespace
{
ShowTextCall g_ShowText = nullptr;
PlayConversationCall g_PlayConversation = nullptr;
}

void SetShowText(ShowTextCall call)
{
    g_ShowText = call;
}

ShowTextCall GetShowText()
{
    return g_ShowText;
}

bool ShowText(ScriptString* textToShow, ScriptString* portraitId, CvCallback* onFinished)
{
    return g_ShowText != nullptr && g_ShowText(textToShow, portraitId, onFinished);
}

void SetPlayConversation(PlayConversationCall call)
{
    g_PlayConversation = call;
}

PlayConversationCall GetPlayConversation()
{
    return g_PlayConversation;
}

bool PlayConversation(ScriptString* conversationId)
{
    return g_PlayConversation != nullptr && g_PlayConversation(conversationId);
}
}
