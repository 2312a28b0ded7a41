// A villager to rescue: its id, world, level and art.
#pragma once

#include "Game/Progress/WorldType.h"
#include "Platform/ScriptRuntime/ScriptDeclaration.h"
#include "Platform/ScriptRuntime/ScriptObject.h"

namespace Corvane::Speck
{
// A forward declaration is enough here, as the record holds just a pointer.
class CvAnim;

// Has no setters: the values come in through the serialized fields and are read through the
// getters.
class VillagerData : public ScriptObject
{
    SCRIPT_CLASS(VillagerData, ScriptObject, kGameAssemblyName, "Corvane.Speck", "VillagerData")
public:
    ScriptString* get_id() const { return m_id; }
    WorldType get_world() const { return m_world; }
    int32_t get_level() const { return m_level; }
    CvAnim* get_animationPrefab() const { return m_animationPrefab; }
    bool get_isUnique() const { return m_isUnique; }
    ScriptString* get_dialogueText() const { return m_dialogueText; }
    ScriptString* get_portraitId() const { return m_portraitId; }

    // The key for lookups in VillagerDatabase; a record with a null id is left out of its cache.
    ScriptString* m_id = nullptr;
    // The default is forest, not the enum's zero value, debug.
    WorldType m_world = WorldType::forest;
    // Counts within the world above, so the pair of them identifies the level.
    int32_t m_level = 0;
    CvAnim* m_animationPrefab = nullptr;
    bool m_isUnique = false;
    ScriptString* m_dialogueText = nullptr;
    ScriptString* m_portraitId = nullptr;
};
}
