/*
 * Tracks a set of switches, each turned on by one event id and off by another, and raises an event
 * of its own when the set becomes fully on or stops being so. OnInit turns the parameter's records
 * into two id-to-index maps over one shared bool array, and OnEnable and OnDisable attach and
 * detach HandleIdEvent on the event bus. An id event sets at most one switch; comparing get_allOn
 * before and after it decides whether Announce runs.
 */
#include "Game/Doodads/RequireOnEventsDoodad.h"

#include <string>

#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Doodads/EventDoodadSupport.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventBusHandler.h"
#include "Game/Events/EventTypes.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/InsertionOrderedMap.h"
#include "Game/Framework/LogPrefixes.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
namespace
{
void HandleGateIdEventOf(ScriptObject* target, ScriptObject* record)
{
    static_cast<RequireOnEventsDoodad*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}
}

// An id already present keeps its earlier index and the new one is dropped without a message, so
// MapId looks first and logs the clash itself.
void RequireOnEventsDoodad::IdIndexMap::Add(ScriptString* id, int32_t index)
{
    if (Find(id) < 0)
        m_Entries.push_back({id, index});
}

// Scans the entries in the order they were added. Switch indices start at 0, so -1 cannot be
// mistaken for one.
int32_t RequireOnEventsDoodad::IdIndexMap::Find(ScriptString* id) const
{
    for (const Entry& entry : m_Entries)
        if (ScriptStringEqual()(entry.id, id))
            return entry.index;
    return -1;
}

ScriptArrayOf<System::Type*>* RequireOnEventsDoodad::get_doodadParameterTypes()
{
    return DoodadParameters::CombineTypes(Doodad::get_doodadParameterTypes(),
                                          ScriptSystemTypeOf<RequireOnEventsDoodadParameter>());
}

void RequireOnEventsDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* p)
{
    Doodad::OnInit(p);
    // Both maps exist before the early return below, so a gate without records finds no id in them
    // and HandleIdEvent does not index the tracker.
    m_onEventDictionary = ScriptNew<IdIndexMap>();
    m_offEventDictionary = ScriptNew<IdIndexMap>();
    param = GetParameter<RequireOnEventsDoodadParameter>();
    if (param == nullptr || param->m_onOffStrings == nullptr)
        return;
    const int32_t count = param->m_onOffStrings->GetLength();
    // A missing record would be a switch no id turns on, so the gate would never announce: it is
    // left out, with an error, and the gate follows the others.
    int32_t switches = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        if ((*param->m_onOffStrings)[i] != nullptr)
            ++switches;
        else
            Framework::LogError(GateText() + "record " + std::to_string(i) +
                                " of its on/off ids is missing and is left out.");
    }
    // Sized by the present records only. With records A, missing, B it holds two switches: A gets
    // index 0 and B index 1, while messages about B give its record number, 2.
    m_onOffTracker = ScriptNewArray<bool>(switches);
    int32_t index = 0;
    for (int32_t i = 0; i < count; ++i)
    {
        OnOffStrings* record = (*param->m_onOffStrings)[i];
        if (record == nullptr)
            continue;
        // An empty off id is a switch that stays on; an empty on id is one nothing turns on.
        if (IsEmptyId(record->onEventId))
            Framework::LogError(GateText() + "record " + std::to_string(i) +
                                " has no on id: nothing turns its switch on, so the gate never announces all on.");
        // Both ids of a record share one index, which is what lets the off id undo the on id.
        MapId(m_onEventDictionary, "on", record->onEventId, index, i);
        MapId(m_offEventDictionary, "off", record->offEventId, index, i);
        // Advances even when MapId took neither id, so indices stay in step with the tracker's
        // length.
        ++index;
    }
}

void RequireOnEventsDoodad::MapId(IdIndexMap* map, const char* kind, ScriptString* id, int32_t index, int32_t record)
{
    if (IsEmptyId(id))
        return;
    if (map->Find(id) >= 0)
    {
        Framework::LogWarning(GateText() + "the " + kind + " id " + Framework::Utf8(id) + " of record " +
                              std::to_string(record) + " is an earlier record's, which keeps it.");
        return;
    }
    map->Add(id, index);
}

std::string RequireOnEventsDoodad::GateText()
{
    return Framework::RealTimeAndBlank() + "RequireOnEventsDoodad " + Framework::Utf8(get_gameObject()->get_name()) +
           ": ";
}

void RequireOnEventsDoodad::OnEnable()
{
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleGateIdEventOf, this));
}

void RequireOnEventsDoodad::OnDisable()
{
    // Must name the same event type, function and target as OnEnable.
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleGateIdEventOf, this));
}

bool RequireOnEventsDoodad::get_allOn() const
{
    if (m_onOffTracker == nullptr)
        return false;
    // An empty tracker falls through to true. HandleIdEvent then sees all on both before and after
    // an event, so such a gate announces nothing.
    for (bool on : *m_onOffTracker)
        if (!on)
            return false;
    return true;
}

// Only a change of the overall state is announced. With records a/b and c/d, event a turns on the
// first switch and nothing is raised; c completes the set and announces all on; b breaks it and
// announces any off; a following d clears the second switch silently, because the set was already
// incomplete.
void RequireOnEventsDoodad::HandleIdEvent(IdEvent* e)
{
    // Without OnInit there is nothing to track.
    if (m_onEventDictionary == nullptr)
        return;
    const bool wasAllOn = get_allOn();
    // The on map is searched first, so an id that is on for one record and off for another only
    // ever turns its switch on.
    if (const int32_t on = m_onEventDictionary->Find(e->get_eventId()); on >= 0)
        (*m_onOffTracker)[on] = true;
    else if (const int32_t off = m_offEventDictionary->Find(e->get_eventId()); off >= 0)
        (*m_onOffTracker)[off] = false;
    const bool isAllOn = get_allOn();
    if (isAllOn && !wasAllOn)
        Announce("All on! Announcing ", param->m_announceAllOnEventId);
    else if (!isAllOn && wasAllOn)
        Announce("Any off! Announcing ", param->m_announceAnyOffEventId);
}

void RequireOnEventsDoodad::Announce(const char* what, ScriptString* eventId)
{
    // An empty announce id mutes that announcement, log line included.
    if (IsEmptyId(eventId))
        return;
    Framework::LogInfo(Framework::RealTimeAndBlank() + what + Framework::Utf8(eventId));
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(eventId));
}
}

SCRIPT_MEMBERS(Corvane::Speck::RequireOnEventsDoodad::IdIndexMap)
{
}

SCRIPT_MEMBERS(Corvane::Speck::RequireOnEventsDoodad)
{
    // Working state that OnInit builds from the parameter, so it is kept out of serialization.
    SCRIPT_FIELD(m_onEventDictionary).Private().NotSerialized();
    SCRIPT_FIELD(m_offEventDictionary).Private().NotSerialized();
    SCRIPT_FIELD(m_onOffTracker).Private().NotSerialized();
    SCRIPT_FIELD(param).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(get_allOn);
}
