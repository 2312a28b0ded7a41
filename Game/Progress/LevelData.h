// A level of the levels table: its world, number, title, start and scene.
#pragma once

#include "Game/Progress/WorldType.h"
#include "ScriptEngine/ObjectModel.h"
#include "ScriptEngine/Values/Vectors.h"

namespace Corvane::Speck
{
class LevelData : public ScriptObject
{
    SCRIPT_CLASS(LevelData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "LevelData")
public:
    ScriptString* get_title() const { return m_title; }
    WorldType get_world() const { return m_world; }
    int32_t get_level() const { return m_level; }
    RevazErevav::Vector2 get_startPosition() const { return m_startPosition; }
    RevazErevav::GameObject* get_universePrefab() const { return m_universePrefab ? m_universePrefab.Get() : nullptr; }
    // The localized name key, or the localized title when there is no key.
    ScriptString* get_name() const;
    bool get_isTown() const { return m_world == WorldType::village; }
    // Debug levels last; otherwise by world, then by number.
    int32_t CompareTo(ScriptObject* o);

    ScriptString* m_title = nullptr;
    ScriptString* m_nameId = nullptr;
    WorldType m_world = WorldType::debug;
    int32_t m_level = 0;
    RevazErevav::Vector2 m_startPosition;
    bool startFacingLeft = false;
    ScriptString* m_preloadedSceneName = nullptr;
    bool m_preloadedInScene = false;
    RevazErevav::ObjectRef<RevazErevav::GameObject> m_universePrefab;
};
}
