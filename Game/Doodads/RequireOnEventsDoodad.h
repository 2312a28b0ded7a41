// A gate of on/off event id pairs that announces when all are on and when one goes off after that.
// A missing record is left out and a repeated id stays with its first record, each reported.
#pragma once

#include <string>

#include "Game/DoodadBase/Doodad.h"
#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/ScriptVector.h"

namespace Corvane::Speck
{
class RequireOnEventsDoodadParameter;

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
    // One switch per present record, all off.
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
    // Maps a non-empty id to the switch; a repeated one is reported and stays with its first switch.
    void MapId(IdIndexMap* map, const char* kind, ScriptString* id, int32_t index, int32_t record);
    // The opening of the gate's set-up messages: the real time and its object's name.
    std::string GateText();
};
}
