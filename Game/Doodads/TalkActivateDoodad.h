// Plays its conversations in turn, one per use (the level data gives it none, so in the game each
// use only says there is nothing to say).
#pragma once

#include "Game/Doodads/InteractiveDoodad.h"

namespace Corvane::Speck
{
class TalkActivateDoodad : public InteractiveDoodad
{
    SCRIPT_CLASS(TalkActivateDoodad, InteractiveDoodad, kGameAssemblyName, "Corvane.Speck", "TalkActivateDoodad")
public:
    void OnInit(ScriptArrayOf<DoodadParameters*>* parameter) override;
    void OnInteract() override { Talk(); }
    void InRange() override {}
    void Idle() override {}
    void Talk();
    // Made empty (with its warning) on first use.
    System::Collections::Generic::List<ScriptString*>* get_conversationIds();
    int32_t get_conversationIndex() const { return conversationIndex; }
    void set_conversationIndex(int32_t value) { conversationIndex = value; }

    CvAnim* m_animPrefab = nullptr;
    RevazErevav::Transform* m_animScaleParent = nullptr;
    System::Collections::Generic::List<ScriptString*>* m_conversationIds = nullptr;
    int32_t conversationIndex = 0;
};
}
