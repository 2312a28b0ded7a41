/*
 * Two kinds of doodad that react to events from the EventBus. One creates its art, plays a clip
 * the first time its event arrives, and pauses that art with the game. The other tracks a set of
 * switches by their on and off ids and raises an id of its own when the last one goes on or the
 * first one goes off again. Both read their setup from parameter components in OnInit, and free
 * functions pass the bus's records on to their methods.
 */
#include "Game/Doodads/EventDoodads.h"

#include "Game/DoodadBase/MessageStamps.h"
#include "Game/Doodads/DoodadParameterTypes.h"
#include "Game/Events/EventBus.h"
#include "Game/Events/EventRecords.h"
#include "Game/Presentation/Anim.h"
#include "Game/Presentation/CvAnim.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"

namespace Corvane::Speck
{
namespace
{
// A field left unset and one left blank both count as no id. The null test comes first so that the
// length is asked only of a real string.
bool IsEmptyId(ScriptString* text)
{
    return text == nullptr || ScriptRuntime::StringLength(text) == 0;
}

// The bus deals in a plain function and a target object. The casts are unchecked and hold because
// this function is registered only for PauseEvent and with an AnimOnEventDoodad as target.
void HandleAnimOnEventPause(ScriptObject* target, ScriptObject* record)
{
    static_cast<AnimOnEventDoodad*>(target)->HandlePauseEvent(static_cast<PauseEvent*>(record));
}

void HandleGateIdEventOf(ScriptObject* target, ScriptObject* record)
{
    static_cast<RequireOnEventsDoodad*>(target)->HandleIdEvent(static_cast<IdEvent*>(record));
}
}

ScriptArrayOf<System::Type*>* AnimOnEventDoodad::get_doodadParameterTypes()
{
    // CombineTypes adds one type per call, hence the chain. The two types added are the ones
    // OnInit later asks for through GetParameter.
    ScriptArrayOf<System::Type*>* types = DoodadParameters::CombineTypes(
        WaitForEventIdDoodad::get_doodadParameterTypes(), ScriptSystemTypeOf<AnimPrefabParameter>());
    return DoodadParameters::CombineTypes(types, ScriptSystemTypeOf<ClipNameParameter>());
}

// The order matters: the base class receives the parameters first, the art needs the prefab taken
// from them, and the start clip needs both the art and the clip names.
void AnimOnEventDoodad::OnInit(ScriptArrayOf<DoodadParameters*>* doodadParams)
{
    WaitForEventIdDoodad::OnInit(doodadParams);
    GetPrefabAndParent();
    InstantiateArt();
    GetClipNames();
    EventBus::get_instance()->AddListener<PauseEvent>(EventBusHandler::Make(&HandleAnimOnEventPause, this));
    // The start clip is optional; with a blank name nothing is played until the event arrives.
    if (anim != nullptr && !IsEmptyId(startClipName))
        anim->Play(startClipName);
}

void AnimOnEventDoodad::GetPrefabAndParent()
{
    AnimPrefabParameter* parameter = GetParameter<AnimPrefabParameter>();
    // Without the parameter animPrefab is not set here, and with no prefab InstantiateArt makes
    // nothing. That is why later uses of anim test it for null.
    if (parameter == nullptr || !Framework::IsAlive(parameter))
        return;
    animPrefab = parameter->get_animPrefab();
    animParent = parameter->get_animParent();
}

void AnimOnEventDoodad::InstantiateArt()
{
    if (animPrefab != nullptr)
        anim = InstantiateAnim(animPrefab, animParent);
}

void AnimOnEventDoodad::GetClipNames()
{
    if (ClipNameParameter* parameter = GetParameter<ClipNameParameter>())
    {
        clipName = parameter->get_clipName();
        startClipName = parameter->get_startClipName();
    }
}

void AnimOnEventDoodad::OnEventId(ScriptString*)
{
    if (m_played)
        return;
    if (anim != nullptr)
        anim->Play(clipName);
    // Set even when there is no art to play, so that later events end at the test above and a clip
    // that has run is not restarted.
    m_played = true;
}

void AnimOnEventDoodad::HandlePauseEvent(PauseEvent* e)
{
    if (anim != nullptr)
        anim->Pause(e->get_paused());
}

void AnimOnEventDoodad::OnDestroy()
{
    // A new handler is built for the removal, so it has to name the same function and target as
    // the one added in OnInit.
    EventBus::get_instance()->RemoveListener<PauseEvent>(EventBusHandler::Make(&HandleAnimOnEventPause, this));
}

void RequireOnEventsDoodad::IdIndexMap::Add(ScriptString* id, int32_t index)
{
    // The first index given for an id stays: if switches 0 and 2 share an id, it moves only switch
    // 0.
    if (Find(id) < 0)
        m_Entries.push_back({id, index});
}

int32_t RequireOnEventsDoodad::IdIndexMap::Find(ScriptString* id) const
{
    // Ids are compared by their text, so equal strings from different objects match. The result -1
    // cannot be mistaken for an index, since those start at 0.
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
    // Both maps are made before the parameter is checked. Without a parameter they stay empty,
    // each lookup gives -1, and HandleIdEvent never indexes the tracker that was not created.
    m_onEventDictionary = ScriptNew<IdIndexMap>();
    m_offEventDictionary = ScriptNew<IdIndexMap>();
    param = GetParameter<RequireOnEventsDoodadParameter>();
    if (param == nullptr || param->m_onOffStrings == nullptr)
        return;
    const int32_t count = param->m_onOffStrings->GetLength();
    m_onOffTracker = ScriptNewArray<bool>(count);
    for (int32_t i = 0; i < count; ++i)
    {
        OnOffStrings* record = (*param->m_onOffStrings)[i];
        // A skipped record still owns its slot in the tracker, so the indexes of the records after
        // it do not shift.
        if (record == nullptr)
            continue;
        if (!IsEmptyId(record->onEventId))
            m_onEventDictionary->Add(record->onEventId, i);
        if (!IsEmptyId(record->offEventId))
            m_offEventDictionary->Add(record->offEventId, i);
    }
}

void RequireOnEventsDoodad::OnEnable()
{
    // The gate hears ids only while it is enabled. Events raised in between are missed, and the
    // switches keep the state they had.
    EventBus::get_instance()->AddListener<IdEvent>(EventBusHandler::Make(&HandleGateIdEventOf, this));
}

void RequireOnEventsDoodad::OnDisable()
{
    EventBus::get_instance()->RemoveListener<IdEvent>(EventBusHandler::Make(&HandleGateIdEventOf, this));
}

// No tracker means not all on, but a tracker of length 0 counts as all on. With no records the
// answer never changes, so nothing is announced.
bool RequireOnEventsDoodad::get_allOn() const
{
    if (m_onOffTracker == nullptr)
        return false;
    for (bool on : *m_onOffTracker)
        if (!on)
            return false;
    return true;
}

void RequireOnEventsDoodad::HandleIdEvent(IdEvent* e)
{
    // Without OnInit there is nothing to track.
    if (m_onEventDictionary == nullptr)
        return;
    // The state is taken before and after the update so that only a change is announced. With
    // three switches of which two are on, the third's on id announces all on. The first off id
    // then announces any off, and a second off id stays silent.
    const bool wasAllOn = get_allOn();
    // The on ids are searched first, so an id listed as both on and off only ever switches on.
    if (const int32_t on = m_onEventDictionary->Find(e->get_eventId()); on >= 0)
        (*m_onOffTracker)[on] = true;
    else if (const int32_t off = m_offEventDictionary->Find(e->get_eventId()); off >= 0)
        (*m_onOffTracker)[off] = false;
    const bool isAllOn = get_allOn();
    // The result can change only through an id found in the maps, and those are filled only when
    // param exists, so it is not null here.
    if (isAllOn && !wasAllOn)
        Announce("All on! Announcing ", param->m_announceAllOnEventId);
    else if (!isAllOn && wasAllOn)
        Announce("Any off! Announcing ", param->m_announceAnyOffEventId);
}

void RequireOnEventsDoodad::Announce(const char* what, ScriptString* eventId)
{
    // A blank id means this change is not announced, and it is not logged either.
    if (IsEmptyId(eventId))
        return;
    Framework::LogInfo(MessageStamps::RealTimeAndBlank() + what + Framework::Utf8(eventId));
    // The id goes out on the bus the gates themselves listen to, so one gate's announcement can
    // serve as a switch of another.
    EventBus::get_instance()->Raise(ScriptNew<IdEvent>(eventId));
}
}

SCRIPT_MEMBERS(Corvane::Speck::AnimOnEventDoodad)
{
    // None of these fields is stored: the names and references are read from the parameters in
    // OnInit.
    SCRIPT_FIELD(m_played).Private().NotSerialized();
    SCRIPT_FIELD(clipName).Private().NotSerialized();
    SCRIPT_FIELD(startClipName).Private().NotSerialized();
    SCRIPT_FIELD(animPrefab).Private().NotSerialized();
    SCRIPT_FIELD(animParent).Private().NotSerialized();
    SCRIPT_METHOD(OnDestroy);
}

SCRIPT_MEMBERS(Corvane::Speck::RequireOnEventsDoodad::IdIndexMap)
{
}

SCRIPT_MEMBERS(Corvane::Speck::RequireOnEventsDoodad)
{
    // The maps and the tracker are rebuilt from the parameter in OnInit, so switch states are not
    // saved with the level.
    SCRIPT_FIELD(m_onEventDictionary).Private().NotSerialized();
    SCRIPT_FIELD(m_offEventDictionary).Private().NotSerialized();
    SCRIPT_FIELD(m_onOffTracker).Private().NotSerialized();
    SCRIPT_FIELD(param).Private().NotSerialized();
    SCRIPT_METHOD(OnEnable);
    SCRIPT_METHOD(OnDisable);
    SCRIPT_METHOD(get_allOn);
}
