// Doodads that react to event ids: AnimOnEventDoodad plays its clip on the first id it waits for
// (its art freezing while the game is paused), and RequireOnEventsDoodad is a gate of on/off id
// pairs that announces when all are on and when one goes off after that.
#pragma once

#include "Game/Doodads/WaitForEventIdDoodad.h"
#include "Game/Events/EventRecords.h"

class PauseEvent;

namespace Corvane::Speck
{
class RequireOnEventsDoodadParameter;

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

class RequireOnEventsDoodad : public Doodad
{
    SCRIPT_CLASS(RequireOnEventsDoodad, Doodad, kGameAssemblyName, "Corvane.Speck", "RequireOnEventsDoodad")
public:
    // Id to switch index; an id listed twice keeps its first switch.
    class IdIndexMap : public ScriptObject
    {
        SCRIPT_CLASS(IdIndexMap, ScriptObject, kGameAssemblyName, "Corvane.Speck", "RequireOnEventsDoodad/IdIndexMap")
    public:
        void Add(ScriptString* id, int32_t index);
        // The switch of `id`, or -1.
        int32_t Find(ScriptString* id) const;

        struct Entry
        {
            ScriptString* id;
            int32_t index;
        };
        ScriptVector<Entry> m_Entries;
    };

    ScriptArrayOf<System::Type*>* get_doodadParameterTypes() override;
    void OnInit(ScriptArrayOf<DoodadParameters*>* p) override;
    void OnEnable();
    void OnDisable();
    void HandleIdEvent(IdEvent* e);
    // Every switch on; a gate without switches counts as all on, one without a tracker never.
    bool get_allOn() const;

    IdIndexMap* m_onEventDictionary = nullptr;
    IdIndexMap* m_offEventDictionary = nullptr;
    ScriptArrayOf<bool>* m_onOffTracker = nullptr;
    RequireOnEventsDoodadParameter* param = nullptr;

private:
    void Announce(const char* what, ScriptString* eventId);
};
}
