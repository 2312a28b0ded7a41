/*
 * Steps through a list of conversation ids, handing one to DialogueRequests at each interaction.
 * Talk gets the list from get_conversationIds, which makes it on demand, and keeps its place in
 * conversationIndex.
 */
#include "Game/Doodads/TalkActivateDoodad.h"

#include "Game/Doodads/DialogueRequests.h"
#include "Game/Doodads/InteractiveDoodad.h"
#include "Game/Doodads/TalkDoodadSupport.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Items/Ids.h"
#include "Game/Presentation/CvAnim.h"

namespace Corvane::Speck
{
namespace
{
std::string NameOf(RevazErevav::Component* doodad)
{
    return Framework::Utf8(doodad->get_gameObject()->get_name());
}
}

void TalkActivateDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* parameter)
{
    InteractiveDoodad::OnInit(parameter);
    // The prefab is optional here; without one, m_interactAnim stays as the base initialisation
    // left it.
    if (m_animPrefab != nullptr)
        m_interactAnim = SpeakerAnim(m_animPrefab, m_animScaleParent);
    // Only a warning: the flag itself is not changed.
    if (!m_repeatable)
        Framework::LogWarning(Framework::EngineTimePrefix() + NameOf(this) +
                              " TalkActivateDoodad should have repeatable set to true.");
}

System::Collections::Generic::List<ScriptString*>* TalkActivateDoodad::get_conversationIds()
{
    // The new list is stored, so the warning comes once per instance, and callers can use the
    // result without a null test.
    if (m_conversationIds == nullptr)
    {
        m_conversationIds = ScriptNew<System::Collections::Generic::List<ScriptString*>>();
        Framework::LogWarning(Framework::RealTimeInBraces() +
                              "ERROR: TalkActivateDoodad no longer works. No conversation ids ever get loaded.");
    }
    return m_conversationIds;
}

void TalkActivateDoodad::Talk()
{
    System::Collections::Generic::List<ScriptString*>* ids = get_conversationIds();
    // This return also protects the remainder below, which would divide by zero on an empty list.
    if (ids->Count() == 0)
    {
        Framework::LogWarning(Framework::EngineTimePrefix() + NameOf(this) + " has no conversation Ids to speak.");
        return;
    }
    // An index outside the list (set by a caller, or left past the end of a list that shrank)
    // starts again from the first conversation rather than reading outside the list.
    if (conversationIndex < 0 || conversationIndex >= ids->Count())
        conversationIndex = 0;
    DialogueRequests::PlayConversation((*ids)[conversationIndex]);
    // Moves on after playing, so the index names the next conversation, not the last one heard.
    // With three ids it runs 0, 1, 2 and back to 0.
    conversationIndex = (conversationIndex + 1) % ids->Count();
}
}

SCRIPT_MEMBERS(Corvane::Speck::TalkActivateDoodad)
{
    SCRIPT_FIELD(m_animPrefab);
    SCRIPT_FIELD(m_animScaleParent);
    SCRIPT_FIELD(m_conversationIds).Private().NotSerialized();
    SCRIPT_FIELD(conversationIndex).Private().NotSerialized();
}
