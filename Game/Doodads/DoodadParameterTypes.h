// The parameter components of the level objects: small records a placement carries for one use of
// a doodad (event ids, delays, intervals, clip names, art prefabs, loot kinds, villager texts).
// Their field names and order are what the level data stores.
//
// Holds NoxBubbleDirection, ActiveDeactiveEventIdDoodadParameter, AnimPrefabParameter,
// AnnounceEventIdDoodadParameter, ClipNameParameter, DelayParameter, DiagonalDirectionParameter,
// EventIdParameter, GameObjectPrefabParameter, HorizontalDistanceParameter, IntervalParameter,
// StateKitParameter, RepeatableActionParameter, OnOffStrings, RequireOnEventsDoodadParameter,
// ShootOnlyWhenSeenByCameraParameter, StartActiveParameter, TogglePlateParameter,
// TreasureChestParameter (with its Type), LostVillagerParameter, DoodadTypes and TextParameter.
#pragma once

#include "Game/DoodadBase/DoodadParameters.h"
#include "Game/Framework/FrameworkText.h"
#include "Game/Presentation/CvAnim.h"

namespace StateWorks::StateKit
{
class StateKitFSM;
}

namespace Corvane::Speck
{
// A diagonally bouncing enemy's four directions, and none.
enum class NoxBubbleDirection : int32_t
{
    topRight = 0,
    topLeft = 1,
    bottomRight = 2,
    bottomLeft = 3,
    none = 4,
};
}
SCRIPT_ENUM(Corvane::Speck::NoxBubbleDirection, kGameAssemblyName, "Corvane.Speck", "NoxBubbleDirection");

namespace Corvane::Speck
{
class ActiveDeactiveEventIdDoodadParameter : public DoodadParameters
{
    SCRIPT_CLASS(ActiveDeactiveEventIdDoodadParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "ActiveDeactiveEventIdDoodadParameter")
public:
    ScriptString* get_activeEventId() const { return m_activeEventId; }
    ScriptString* get_deactiveEventId() const { return m_deactiveEventId; }

    ScriptString* m_activeEventId = nullptr;
    ScriptString* m_deactiveEventId = nullptr;
};

class AnimPrefabParameter : public DoodadParameters
{
    SCRIPT_CLASS(AnimPrefabParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "AnimPrefabParameter")
public:
    // In the running game the editor's preview goes.
    void Awake();
    // Makes the editor's preview under the parent: only without a preview, with a parent that has
    // no children and with a prefab.
    static void CheckAnimInstance(AnimPrefabParameter* parameterToCheck);
    CvAnim* get_animPrefab() const { return m_animPrefab; }
    RevazErevav::Transform* get_animParent() const { return m_animParent; }

    bool m_showEditorInstance = false;
    CvAnim* m_animPrefab = nullptr;
    RevazErevav::Transform* m_animParent = nullptr;
    CvAnim* m_editorInstance = nullptr;
};

class AnnounceEventIdDoodadParameter : public DoodadParameters
{
    SCRIPT_CLASS(AnnounceEventIdDoodadParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "AnnounceEventIdDoodadParameter")
public:
    ScriptString* get_eventId() const { return m_announceEventId; }

    ScriptString* m_announceEventId = nullptr;
};

class ClipNameParameter : public DoodadParameters
{
    SCRIPT_CLASS(ClipNameParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "ClipNameParameter")
public:
    ScriptString* get_startClipName() const { return m_startClipName; }
    ScriptString* get_clipName() const { return m_clipName; }

    ScriptString* m_startClipName = nullptr;
    ScriptString* m_clipName = nullptr;
};

class DelayParameter : public DoodadParameters
{
    SCRIPT_CLASS(DelayParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "DelayParameter")
public:
    float get_delayTime() const { return m_delayTimeInSeconds; }

    float m_delayTimeInSeconds = 0.0f;
};

class DiagonalDirectionParameter : public DoodadParameters
{
    SCRIPT_CLASS(DiagonalDirectionParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "DiagonalDirectionParameter")
public:
    NoxBubbleDirection get_startingDirection() const { return m_startingDirection; }

    NoxBubbleDirection m_startingDirection = NoxBubbleDirection::bottomRight;
};

class EventIdParameter : public DoodadParameters
{
    SCRIPT_CLASS(EventIdParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "EventIdParameter")
public:
    ScriptArrayOf<ScriptString*>* get_eventIds() const { return m_eventIds; }

    ScriptArrayOf<ScriptString*>* m_eventIds = nullptr;
};

class GameObjectPrefabParameter : public DoodadParameters
{
    SCRIPT_CLASS(GameObjectPrefabParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "GameObjectPrefabParameter")
public:
    RevazErevav::GameObject* get_prefab() const { return m_prefab; }

    RevazErevav::GameObject* m_prefab = nullptr;
};

class HorizontalDistanceParameter : public DoodadParameters
{
    SCRIPT_CLASS(HorizontalDistanceParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "HorizontalDistanceParameter")
public:
    float get_distance() const { return m_distance; }

    float m_distance = 0.0f;
};

class IntervalParameter : public DoodadParameters
{
    SCRIPT_CLASS(IntervalParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "IntervalParameter")
public:
    float get_interval() const { return m_interval; }

    float m_interval = 3.0f;
};

class StateKitParameter : public DoodadParameters
{
    SCRIPT_CLASS(StateKitParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "StateKitParameter")
public:
    // The machine on the placement's own object, or null.
    void Awake();

    StateWorks::StateKit::StateKitFSM* stateKitFsm = nullptr;
};

class RepeatableActionParameter : public DoodadParameters
{
    SCRIPT_CLASS(RepeatableActionParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "RepeatableActionParameter")
public:
    bool get_repeatAction() const { return m_repeatAction; }

    bool m_repeatAction = true;
};

// One switch of a set: the ids it announces when it goes on and off.
class OnOffStrings : public ScriptObject
{
    SCRIPT_CLASS(OnOffStrings, ScriptObject, kGameAssemblyName, "Corvane.Speck", "OnOffStrings")
public:
    ScriptString* onEventId = nullptr;
    ScriptString* offEventId = nullptr;
};

class RequireOnEventsDoodadParameter : public DoodadParameters
{
    SCRIPT_CLASS(RequireOnEventsDoodadParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "RequireOnEventsDoodadParameter")
public:
    ScriptArrayOf<OnOffStrings*>* m_onOffStrings = nullptr;
    ScriptString* m_announceAllOnEventId = nullptr;
    ScriptString* m_announceAnyOffEventId = nullptr;
};

class ShootOnlyWhenSeenByCameraParameter : public DoodadParameters
{
    SCRIPT_CLASS(ShootOnlyWhenSeenByCameraParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "ShootOnlyWhenSeenByCameraParameter")
public:
    bool get_value() const { return m_value; }

    bool m_value = false;
};

class StartActiveParameter : public DoodadParameters
{
    SCRIPT_CLASS(StartActiveParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "StartActiveParameter")
public:
    bool startActive = true;
};

class TogglePlateParameter : public DoodadParameters
{
    SCRIPT_CLASS(TogglePlateParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "TogglePlateParameter")
public:
    bool get_startOnB() const { return m_startOnB; }
    ScriptString* get_aUpEventId() const { return m_aUpEventId; }
    ScriptString* get_bUpEventId() const { return m_bUpEventId; }
    ScriptString* get_downEventId() const { return m_downEventId; }

    bool m_startOnB = false;
    ScriptString* m_aUpEventId = nullptr;
    ScriptString* m_bUpEventId = nullptr;
    ScriptString* m_downEventId = nullptr;
};

class TreasureChestParameter : public DoodadParameters
{
    SCRIPT_CLASS(TreasureChestParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck",
                 "TreasureChestParameter")
public:
    // The kinds of chest, each with its loot tables per zone.
    enum class Type : int32_t
    {
        Small = 0,
        Medium = 1,
        Large = 2,
        Huge = 3,
        Food = 4,
        Bush = 5,
    };

    // The table of this chest's kind in the active room's zone (none without a room).
    ScriptString* get_lootTableId();
    // The kind's name, the zone's name, then "ChestLoot": "LargeCaveChestLoot".
    static ScriptString* GetLootTableId(Type type, ScriptString* zoneName);

    bool overrideDefaultLoot = false;
    ScriptString* customLootTableId = nullptr;
    Type typeOfChest = Type::Small;
};

}
SCRIPT_ENUM(Corvane::Speck::TreasureChestParameter::Type, kGameAssemblyName, "Corvane.Speck", "TreasureChestParameter/Type");

namespace Corvane::Speck
{
class LostVillagerParameter : public DoodadParameters
{
    SCRIPT_CLASS(LostVillagerParameter, DoodadParameters, kGameAssemblyName, "Corvane.Speck", "LostVillagerParameter")
public:
    bool isUnique = false;
    ScriptString* dialogue = Framework::Text("Thanks for rescuing me! I'll see you back in town!");
};

// Static names of doodad kinds.
class DoodadTypes : public ScriptObject
{
    SCRIPT_CLASS(DoodadTypes, ScriptObject, kGameAssemblyName, "Corvane.Speck", "DoodadTypes")
public:
    static constexpr const char* Tent = "tent";
};
}

namespace Corvane::Speck::Gameplay::Doodads::Parameters
{
class TextParameter : public Corvane::Speck::DoodadParameters
{
    SCRIPT_CLASS(TextParameter, Corvane::Speck::DoodadParameters, kGameAssemblyName,
                 "Corvane.Speck.Gameplay.Doodads.Parameters", "TextParameter")
public:
    ScriptString* get_text() const { return m_text; }

    ScriptString* m_text = nullptr;
};
}
