// Plays its clip on the first event id it waits for, its art freezing while the game is paused.
#pragma once

#include "Game/Doodads/WaitForEventIdDoodad.h"
#include "Game/Events/EventTypes.h"

class PauseEvent;

namespace Corvane::Speck
{
class AnimOnEventDoodad : public WaitForEventIdDoodad
{
    SCRIPT_CLASS(AnimOnEventDoodad, WaitForEventIdDoodad, kGameAssemblyName, "Corvane.Speck", "AnimOnEventDoodad")
public:
    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams) override;
    // Plays the clip once, on the first matching id.
    void OnEventId(ScriptString* eventIdThatJustWentOff) override;
    void HandlePauseEvent(PauseEvent* e);
    void OnDestroy();

    bool m_played = false;
    ScriptString* clipName = nullptr;
    ScriptString* startClipName = nullptr;
    Anim* anim = nullptr;
    CvAnim* animPrefab = nullptr;
    RevazErevav::Transform* animParent = nullptr;

private:
    void InstantiateArt();
    void GetPrefabAndParent();
    void GetClipNames();
};
}
