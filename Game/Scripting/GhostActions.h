// The cut scenes' ghost from level scripts: ScriptingPrefabs is the level's catalogue of prefabs
// by name; CreateAndShowGhost makes the "Ghost" beside the hero or the room and waits until it is
// shown; GhostAppearAction and GhostDisappearAction show or hide every ghost of the scene.
#pragma once

#include "Game/Characters/ScriptedAction.h"

namespace StateWorks::StateKit
{
class FsmBool;
class FsmVector2;
}

namespace Corvane::Speck
{
class ScriptingPrefabs : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(ScriptingPrefabs, RevazErevav::ScriptBehaviour, kGameAssemblyName, "Corvane.Speck", "ScriptingPrefabs")
public:
    using PrefabMap = System::Collections::Generic::Dictionary<ScriptString*, RevazErevav::GameObject*>;

    // The first catalogue stays registered.
    void Awake();
    void OnDestroy();
    static ScriptingPrefabs* get_instance();
    // Built on first use from the prefabs by object name (a repeated name keeps the first; a
    // destroyed prefab is passed over).
    PrefabMap* get_prefabDictionary();
    // The prefab of that name; a warning and none when there is none.
    RevazErevav::GameObject* GetPrefab(ScriptString* name);

    static inline ScriptingPrefabs* m_instance = nullptr;
    ScriptArrayOf<RevazErevav::GameObject*>* m_scriptingPrefabs = nullptr;
    PrefabMap* m_prefabDictionary = nullptr;
};

// A missing catalogue, prefab, room or ghost is warned about and the action finishes (a copy that
// has no ghost to show is destroyed again).
class CreateAndShowGhost : public ScriptedAction
{
    SCRIPT_CLASS(CreateAndShowGhost, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "CreateAndShowGhost")
public:
    static constexpr const char* _ghostDadPrefabName = "Ghost";

    void OnEnter() override;
    void HandleGhostShown() { Finish(); }

    StateWorks::StateKit::FsmVector2* m_offset = nullptr;
    StateWorks::StateKit::FsmBool* m_roomInsteadOfTobbinOffset = nullptr;
};

class GhostAppearAction : public ScriptedAction
{
    SCRIPT_CLASS(GhostAppearAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "GhostAppearAction")
public:
    void OnEnter() override;
};

class GhostDisappearAction : public ScriptedAction
{
    SCRIPT_CLASS(GhostDisappearAction, ScriptedAction, kGameAssemblyName, "Corvane.Speck", "GhostDisappearAction")
public:
    void OnEnter() override;
};
}
