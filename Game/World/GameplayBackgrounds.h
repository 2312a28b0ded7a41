// Room backgrounds by child objects: on every room change the backdrop of the new room's zone (the
// child named after the zone plus "Background") is shown and placed under the room, fixed to it
// rather than to the camera; a room can ask for no backdrop.
#pragma once

#include "Platform/ScriptRuntime/ScriptCollections.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"
#include "Platform/ScriptRuntime/ScriptRuntime.h"
#include "ScriptEngine/ObjectModel.h"

class RoomChangeEvent;

namespace Corvane::Speck
{
class SpeckRoom;

class GameplayBackgrounds : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS_WITH_CONSTRUCTORS(GameplayBackgrounds, RevazErevav::ScriptBehaviour, kGameAssemblyName,
                                   "Corvane.Speck", "GameplayBackgrounds")
public:
    using Dictionary = System::Collections::Generic::Dictionary<ScriptString*, RevazErevav::GameObject*>;
    static constexpr float kAboveRoomBottom = 19.0f;
    static constexpr const char* kBackgroundSuffix = "Background";

    GameplayBackgrounds();
    // The children by name, no zone shown, listening for room changes.
    void Start();
    void OnDestroy();
    // The title and the map show no backdrop.
    void OnLevelWasLoaded(int32_t level);
    void OnRoomChanged(RoomChangeEvent* e);
    void HandleRoomChange(SpeckRoom* room);
    void ChangeBackground(ScriptString* zoneName);
    // The holder at the room's centre x, its bottom + 19, at the backdrops' depth.
    void RecenterBackground(SpeckRoom* room);
    void CreateBackground(RevazErevav::GameObject* background);
    void RemoveBackground();
    // A second child of a name already taken is reported and left out.
    void CreateBackgroundDictionary();

    RevazErevav::GameObject* get_activeBackgroundObject() const { return m_activeBackgroundObject; }
    void set_activeBackgroundObject(RevazErevav::GameObject* value) { m_activeBackgroundObject = value; }

    float m_zPosition = 500.0f;
    Dictionary* m_backgroundDictionary = nullptr;
    ScriptString* m_previousZoneName = nullptr;
    RevazErevav::GameObject* m_activeBackgroundObject = nullptr;
};
}
