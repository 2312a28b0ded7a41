// The records raised on the event bus. Each is made by its sender for one raise; receivers read it.
// Fields that name game objects (rooms, the hero, the inventory, animations) hold them by pointer
// only, so the bus sits below the classes it carries.
//
// Holds CheckpointReachedEvent, ChestOpenedEvent, EnemyDiedEvent, EnemyHitEvent,
// TobbinKilledEnemyEvent, VillagerFoundEvent, FBLoginStatusEvent, TobbinLevelChangeEvent,
// RoomChangeEvent, TobbinDeathEvent, KeyValueEvent, CurrencyEvent, GuiEvent (with its Command and
// Names), IdEvent, InventoryEvent, PauseEvent, VillagerRescuedEvent, LevelEndReachedEvent and
// QuitToMapEvent.
#pragma once

#include "Game/Events/SpeckEvent.h"
#include "Game/Events/StringKeyValueTypes.h"
#include "Platform/ScriptRuntime/CoreLibrary.h"

#include <string_view>

struct Model;

namespace Corvane::Speck
{
class CvAnim;
class InventoryService;
class SpeckRoom;
class Tobbin;
}

// Declares a record with no fields.
#define SPECK_EMPTY_EVENT(Name)                                                                                  \
    class Name : public ScriptObject, public virtual SpeckEvent                                                  \
    {                                                                                                            \
        SCRIPT_CLASS(Name, ScriptObject, kGameAssemblyName, "", #Name)                                           \
    }

// Declares a record with one field of `Type`, read through get_<field>.
#define SPECK_ONE_FIELD_EVENT(Name, Type, field)                                                                 \
    class Name : public ScriptObject, public virtual SpeckEvent                                                  \
    {                                                                                                            \
        SCRIPT_CLASS_WITH_CONSTRUCTORS(Name, ScriptObject, kGameAssemblyName, "", #Name)                         \
    public:                                                                                                      \
        Name() = default;                                                                                        \
        explicit Name(Type value) : field(value) {}                                                              \
        Type get_##field() const { return field; }                                                               \
                                                                                                                 \
        Type field{};                                                                                            \
    }

// The hero reached a checkpoint (or started the level, with no id): the level statistics snapshot.
class CheckpointReachedEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CheckpointReachedEvent, ScriptObject, kGameAssemblyName, "", "CheckpointReachedEvent")
public:
    CheckpointReachedEvent() = default;
    CheckpointReachedEvent(Corvane::Speck::Tobbin* t, Corvane::Speck::InventoryService* i, ScriptString* id)
        : tobbin(t), inventory(i), checkpointId(id)
    {
    }
    Corvane::Speck::Tobbin* get_tobbin() const { return tobbin; }
    Corvane::Speck::InventoryService* get_inventory() const { return inventory; }
    ScriptString* get_checkpointId() const { return checkpointId; }

    Corvane::Speck::Tobbin* tobbin = nullptr;
    Corvane::Speck::InventoryService* inventory = nullptr;
    ScriptString* checkpointId = nullptr;
};

SPECK_ONE_FIELD_EVENT(ChestOpenedEvent, ScriptString*, chestId);
SPECK_ONE_FIELD_EVENT(EnemyDiedEvent, ScriptString*, enemyId);
SPECK_ONE_FIELD_EVENT(EnemyHitEvent, ScriptString*, enemyId);
SPECK_ONE_FIELD_EVENT(TobbinKilledEnemyEvent, ScriptString*, enemyId);
SPECK_ONE_FIELD_EVENT(VillagerFoundEvent, ScriptString*, villagerId);
SPECK_ONE_FIELD_EVENT(FBLoginStatusEvent, bool, m_FBConnected);
SPECK_ONE_FIELD_EVENT(TobbinLevelChangeEvent, int32_t, newLevel);
// The room that became active, once it is initialised.
SPECK_ONE_FIELD_EVENT(RoomChangeEvent, Corvane::Speck::SpeckRoom*, room);
// The room in which the hero died.
SPECK_ONE_FIELD_EVENT(TobbinDeathEvent, Corvane::Speck::SpeckRoom*, deadlyRoom);
SPECK_ONE_FIELD_EVENT(KeyValueEvent, ScriptArrayOf<StringKeyValue*>*, keyValues);

class CurrencyEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(CurrencyEvent, ScriptObject, kGameAssemblyName, "", "CurrencyEvent")
public:
    CurrencyEvent() = default;
    CurrencyEvent(int32_t locked, int32_t unidentified) : lockedInQuantity(locked), unidentifiedQuantity(unidentified) {}
    int32_t get_lockedInQuantity() const { return lockedInQuantity; }
    int32_t get_unidentifiedQuantity() const { return unidentifiedQuantity; }

    int32_t lockedInQuantity = 0;
    int32_t unidentifiedQuantity = 0;
};

// A screen to open, close or go back from, by its presenter's name.
class GuiEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GuiEvent, ScriptObject, kGameAssemblyName, "", "GuiEvent")
public:
    enum class Command : int32_t
    {
        OPEN = 0,
        CLOSE = 1,
        GOBACK = 2,
    };

    // The screen names senders put in `name`.
    struct Names
    {
        static constexpr const char* CharacterMenu = "CharacterMenu";
        static constexpr const char* PauseMenu = "PauseMenu";
        static constexpr const char* SettingsMenu = "SettingsMenu";
        static constexpr const char* Credits = "Credits";
        static constexpr const char* GoHomeConfirmation = "GoHomeConfirmation";
        static constexpr const char* WarpMenu = "WarpMenu";
        static constexpr const char* ChooseEquipment = "ChooseEquipmentMenu";
        static constexpr const char* Blacksmith = "BlacksmithMenu";
        static constexpr const char* InsufficientFundsDialog = "InsufficientFundsDialog";
        static constexpr const char* Merchant = "ItemShopMenu";
        static constexpr const char* Tent = "TentMenu";
        static constexpr const char* YesNoMenu = "YesNoMenu";
        static constexpr const char* InventoryMenu = "InventoryMenuPrefab";

        // The merchant's and the blacksmith's screens: the camera, the HUD and the pause button
        // make way for them as they open and come back as they close.
        static bool IsShop(std::string_view name) { return name == Merchant || name == Blacksmith; }
    };

    GuiEvent() = default;
    GuiEvent(ScriptString* n, Command c, bool scrim) : name(n), command(c), showScrim(scrim) {}
    GuiEvent(ScriptString* n, Command c, Model* m, bool scrim) : name(n), command(c), model(m), showScrim(scrim) {}
    ScriptString* get_name() const { return name; }
    Command get_command() const { return command; }
    Model* get_model() const { return model; }
    bool get_showScrim() const { return showScrim; }

    ScriptString* name = nullptr;
    Command command = Command::OPEN;
    Model* model = nullptr;
    bool showScrim = false;
};

// A level-scripting signal. An empty id never matches and is never raised.
class IdEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(IdEvent, ScriptObject, kGameAssemblyName, "", "IdEvent")
public:
    // The on-screen gamepad's tutorial highlights.
    static constexpr const char* ShowRightButtonTutorial = "showRightButtonHighlight";
    static constexpr const char* ShowJumpButtonTutorial = "showJumpButtonHighlight";
    static constexpr const char* ShowAttackButtonTutorial = "showAttackButtonHighlight";

    IdEvent() = default;
    explicit IdEvent(ScriptString* eventId) : m_eventId(eventId) {}
    ScriptString* get_eventId() const { return m_eventId; }

    ScriptString* m_eventId = nullptr;
};

class InventoryEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(InventoryEvent, ScriptObject, kGameAssemblyName, "", "InventoryEvent")
public:
    InventoryEvent() = default;
    InventoryEvent(ScriptString* id, int32_t oldCount, int32_t newCount, bool bought)
        : itemId(id), oldQuantity(oldCount), newQuantity(newCount), purchased(bought)
    {
    }
    ScriptString* get_itemId() const { return itemId; }
    int32_t get_oldQuantity() const { return oldQuantity; }
    int32_t get_newQuantity() const { return newQuantity; }
    bool get_purchased() const { return purchased; }

    ScriptString* itemId = nullptr;
    int32_t oldQuantity = 0;
    int32_t newQuantity = 0;
    bool purchased = false;
};

// The hero reached the level's end: the tally, the level record, the statistics, the HUD and the
// on-screen gamepad react.
SPECK_EMPTY_EVENT(LevelEndReachedEvent);
SPECK_EMPTY_EVENT(QuitToMapEvent);

// The gameplay paused or resumed; `pauseTobbin` freezes the hero too. `guiEventName` is the screen
// that caused it, or null.
class PauseEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(PauseEvent, ScriptObject, kGameAssemblyName, "", "PauseEvent")
public:
    PauseEvent() = default;
    PauseEvent(bool paused, bool pauseTobbin, ScriptString* guiEventName = nullptr)
        : m_paused(paused), m_pauseTobbin(pauseTobbin), m_guiEventName(guiEventName)
    {
    }
    bool get_paused() const { return m_paused; }
    bool get_pauseTobbin() const { return m_pauseTobbin; }
    ScriptString* get_guiEventName() const { return m_guiEventName; }

    bool m_paused = false;
    bool m_pauseTobbin = false;
    ScriptString* m_guiEventName = nullptr;
};

class VillagerRescuedEvent : public ScriptObject, public virtual SpeckEvent
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(VillagerRescuedEvent, ScriptObject, kGameAssemblyName, "", "VillagerRescuedEvent")
public:
    VillagerRescuedEvent() = default;
    VillagerRescuedEvent(ScriptArrayOf<Corvane::Speck::CvAnim*>* rescued, Corvane::Speck::CvAnim* latest)
        : rescuedVillagers(rescued), mostRecentlyRescuedVillager(latest)
    {
    }
    ScriptArrayOf<Corvane::Speck::CvAnim*>* get_rescuedVillagers() const { return rescuedVillagers; }
    Corvane::Speck::CvAnim* get_mostRecentlyRescuedVillager() const { return mostRecentlyRescuedVillager; }

    ScriptArrayOf<Corvane::Speck::CvAnim*>* rescuedVillagers = nullptr;
    Corvane::Speck::CvAnim* mostRecentlyRescuedVillager = nullptr;
};

#undef SPECK_EMPTY_EVENT
#undef SPECK_ONE_FIELD_EVENT
