/*
 * Does the work behind the few parameter components that act on their own, then registers all of
 * them with the script runtime. An animation preview is made by a static check, remembered in its
 * component and destroyed when that component wakes. A chest builds its loot table id from its
 * kind and the zone of the active room. The other components only hold values, so the registration
 * blocks in the second half are all there is to them here.
 */
#include "Game/Doodads/DoodadParameterTypes.h"

#include "Game/Characters/RoomView.h"
#include "Game/Framework/FrameworkCasts.h"
#include "Game/Framework/FrameworkLog.h"
#include "Game/Framework/FrameworkObjects.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Framework/LogPrefixes.h"
#include "Game/Presentation/CvAnim.h"
#include "Kits/StateKit/StateKitFSM.h"
#include "ScriptEngine/Transform.h"
#include "ScriptEngine/TypedLookups.h"

namespace Corvane::Speck
{
// The whole preview object goes, not just its CvAnim component. The IsAlive test lets a placement
// that never had a preview pass through.
void AnimPrefabParameter::Awake()
{
    if (Framework::IsAlive(m_editorInstance))
        RevazErevav::Object::Destroy(m_editorInstance->PrefabPoolable::get_gameObject());
}

void AnimPrefabParameter::CheckAnimInstance(AnimPrefabParameter* parameterToCheck)
{
    // The method is static, so its target may be null or already destroyed; that is logged, and
    // nothing below may touch it.
    if (!Framework::IsAlive(parameterToCheck))
    {
        Framework::LogError(Framework::RealTimeAndBlank() +
                            "AnimPrefabParameter.CheckAnimInstance was given no parameter to check.");
        return;
    }
    // An existing preview stops the method here, so repeated calls make one at most. A child of
    // another kind under the parent stops it as well.
    if (Framework::IsAlive(parameterToCheck->m_editorInstance) || !Framework::IsAlive(parameterToCheck->m_animParent) ||
        parameterToCheck->m_animParent->get_childCount() > 0 || !Framework::IsAlive(parameterToCheck->m_animPrefab))
        return;
    RevazErevav::Transform* parent = parameterToCheck->m_animParent;
    // The preview starts at the parent's own position and rotation, so it still sits exactly on
    // the parent once it is attached with its world placement kept.
    auto* preview = FrameworkViewAs<CvAnim>(RevazErevav::Object::Instantiate(
        parameterToCheck->m_animPrefab, parent->get_position(), parent->get_rotation()));
    if (preview == nullptr)
        return;
    preview->PrefabPoolable::get_gameObject()->set_tag(Framework::Text("EditorOnly"));
    preview->PrefabPoolable::get_transform()->SetParent(parent, true);
    // This has to follow SetParent, which may adjust the local scale to keep the world size. At 1
    // the preview takes its parent's scale: under a parent scaled by 2 it shows at double size.
    preview->PrefabPoolable::get_transform()->set_localScale(RevazErevav::Vector3(1.0f, 1.0f, 1.0f));
    // Remembering the preview is what makes the next check stop early and lets Awake find the
    // object to destroy.
    parameterToCheck->m_editorInstance = preview;
}

void StateKitParameter::Awake()
{
    stateKitFsm = get_gameObject()->GetComponent<StateWorks::StateKit::StateKitFSM>();
}

// Works out the default id only; overrideDefaultLoot and customLootTableId are not looked at, so a
// caller that honours them has to test them itself.
ScriptString* TreasureChestParameter::get_lootTableId()
{
    ScriptString* zone = Framework::Text("");
    // The room is asked for its zone only after IsRoomAlive has accepted it.
    if (IRoomView* room = IRoomView::get_active(); IsRoomAlive(room))
        zone = room->get_zoneName();
    return GetLootTableId(typeOfChest, zone);
}

ScriptString* TreasureChestParameter::GetLootTableId(Type type, ScriptString* zoneName)
{
    // The position in this list is the enum's value, so the order must match Type: Huge is 3 and
    // picks the fourth name.
    static constexpr const char* kNames[] = {"Small", "Medium", "Large", "Huge", "Food", "Bush"};
    const auto index = static_cast<int32_t>(type);
    // A number outside the list becomes its own digits instead of reading past the array: type 7
    // in zone "Cave" gives "7CaveChestLoot". The bound of 6 must grow with the list.
    const std::string kind = index >= 0 && index < 6 ? kNames[index] : std::to_string(index);
    return Framework::Text(kind + Framework::Utf8(zoneName) + "ChestLoot");
}
}

SCRIPT_ENUM_MEMBERS(Corvane::Speck::NoxBubbleDirection)
{
    SCRIPT_ENUM_MEMBER(topRight);
    SCRIPT_ENUM_MEMBER(topLeft);
    SCRIPT_ENUM_MEMBER(bottomRight);
    SCRIPT_ENUM_MEMBER(bottomLeft);
    SCRIPT_ENUM_MEMBER(none);
}

// A new kind has to be added here, to the enum in the header, and to the name list and its bound
// in GetLootTableId.
SCRIPT_ENUM_MEMBERS(Corvane::Speck::TreasureChestParameter::Type)
{
    SCRIPT_ENUM_MEMBER(Small);
    SCRIPT_ENUM_MEMBER(Medium);
    SCRIPT_ENUM_MEMBER(Large);
    SCRIPT_ENUM_MEMBER(Huge);
    SCRIPT_ENUM_MEMBER(Food);
    SCRIPT_ENUM_MEMBER(Bush);
}

// Here and in the blocks below, fields stand in the order of the header's declarations, which
// stored levels depend on; renaming or moving one affects existing data.
SCRIPT_MEMBERS(Corvane::Speck::ActiveDeactiveEventIdDoodadParameter)
{
    SCRIPT_FIELD(m_activeEventId);
    SCRIPT_FIELD(m_deactiveEventId);
    SCRIPT_METHOD(get_activeEventId);
    SCRIPT_METHOD(get_deactiveEventId);
}

SCRIPT_MEMBERS(Corvane::Speck::AnimPrefabParameter)
{
    SCRIPT_FIELD(m_showEditorInstance);
    SCRIPT_FIELD(m_animPrefab);
    SCRIPT_FIELD(m_animParent);
    // Not marked NotSerialized, unlike stateKitFsm below, so a preview made in the editor is still
    // known to Awake when the level runs.
    SCRIPT_FIELD(m_editorInstance);
    SCRIPT_METHOD(Awake);
    SCRIPT_METHOD(CheckAnimInstance);
    SCRIPT_METHOD(get_animPrefab);
    SCRIPT_METHOD(get_animParent);
}

SCRIPT_MEMBERS(Corvane::Speck::AnnounceEventIdDoodadParameter)
{
    SCRIPT_FIELD(m_announceEventId);
    SCRIPT_METHOD(get_eventId);
}

SCRIPT_MEMBERS(Corvane::Speck::ClipNameParameter)
{
    SCRIPT_FIELD(m_startClipName);
    SCRIPT_FIELD(m_clipName);
    SCRIPT_METHOD(get_startClipName);
    SCRIPT_METHOD(get_clipName);
}

SCRIPT_MEMBERS(Corvane::Speck::DelayParameter)
{
    SCRIPT_FIELD(m_delayTimeInSeconds);
    SCRIPT_METHOD(get_delayTime);
}

SCRIPT_MEMBERS(Corvane::Speck::DiagonalDirectionParameter)
{
    SCRIPT_FIELD(m_startingDirection);
    SCRIPT_METHOD(get_startingDirection);
}

SCRIPT_MEMBERS(Corvane::Speck::EventIdParameter)
{
    // The array is null until data fills it, and the getter passes that null on to its caller.
    SCRIPT_FIELD(m_eventIds);
    SCRIPT_METHOD(get_eventIds);
}

SCRIPT_MEMBERS(Corvane::Speck::GameObjectPrefabParameter)
{
    SCRIPT_FIELD(m_prefab);
    SCRIPT_METHOD(get_prefab);
}

SCRIPT_MEMBERS(Corvane::Speck::HorizontalDistanceParameter)
{
    SCRIPT_FIELD(m_distance);
    SCRIPT_METHOD(get_distance);
}

SCRIPT_MEMBERS(Corvane::Speck::IntervalParameter)
{
    SCRIPT_FIELD(m_interval);
    SCRIPT_METHOD(get_interval);
}

SCRIPT_MEMBERS(Corvane::Speck::StateKitParameter)
{
    // Awake looks the machine up afresh, so there is nothing to store.
    SCRIPT_FIELD(stateKitFsm).NotSerialized();
    SCRIPT_METHOD(Awake);
}

SCRIPT_MEMBERS(Corvane::Speck::RepeatableActionParameter)
{
    SCRIPT_FIELD(m_repeatAction);
    SCRIPT_METHOD(get_repeatAction);
}

SCRIPT_MEMBERS(Corvane::Speck::OnOffStrings)
{
    // This record is a plain object and no component; it has to be serializable to be saved inside
    // the m_onOffStrings array of the parameter below.
    builder.Serializable();
    SCRIPT_FIELD(onEventId);
    SCRIPT_FIELD(offEventId);
}

SCRIPT_MEMBERS(Corvane::Speck::RequireOnEventsDoodadParameter)
{
    // A record's index in this array is the number under which RequireOnEventsDoodad tracks that
    // switch.
    SCRIPT_FIELD(m_onOffStrings);
    SCRIPT_FIELD(m_announceAllOnEventId);
    SCRIPT_FIELD(m_announceAnyOffEventId);
}

SCRIPT_MEMBERS(Corvane::Speck::ShootOnlyWhenSeenByCameraParameter)
{
    SCRIPT_FIELD(m_value);
    SCRIPT_METHOD(get_value);
}

SCRIPT_MEMBERS(Corvane::Speck::StartActiveParameter)
{
    SCRIPT_FIELD(startActive);
}

SCRIPT_MEMBERS(Corvane::Speck::TogglePlateParameter)
{
    SCRIPT_FIELD(m_startOnB);
    SCRIPT_FIELD(m_aUpEventId);
    SCRIPT_FIELD(m_bUpEventId);
    SCRIPT_FIELD(m_downEventId);
    SCRIPT_METHOD(get_startOnB);
    SCRIPT_METHOD(get_aUpEventId);
    SCRIPT_METHOD(get_bUpEventId);
    SCRIPT_METHOD(get_downEventId);
}

SCRIPT_MEMBERS(Corvane::Speck::TreasureChestParameter)
{
    SCRIPT_FIELD(overrideDefaultLoot);
    SCRIPT_FIELD(customLootTableId);
    SCRIPT_FIELD(typeOfChest);
    SCRIPT_METHOD(get_lootTableId);
    SCRIPT_METHOD(GetLootTableId);
}

SCRIPT_MEMBERS(Corvane::Speck::LostVillagerParameter)
{
    SCRIPT_FIELD(isUnique);
    SCRIPT_FIELD(dialogue);
}

// The type's one member is a compile-time constant, which leaves no field to register.
SCRIPT_MEMBERS(Corvane::Speck::DoodadTypes)
{
}

SCRIPT_MEMBERS(Corvane::Speck::Gameplay::Doodads::Parameters::TextParameter)
{
    SCRIPT_FIELD(m_text);
    SCRIPT_METHOD(get_text);
}
