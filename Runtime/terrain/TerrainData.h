// TerrainData (class 156): the terrain asset. Owns its heightmap, splat database, tree database
// and detail database by value, so that several terrains and their colliders share one asset,
// and keeps the set of game objects that use it, telling them of changes with the message
// "OnTerrainChanged". Loaded on the loading thread it blends its base map and packs its stored
// detail atlas there; the main thread's awake only uploads and finishes. This is the terrain
// module's public header: users include it for the asset and its four parts.
#pragma once

#include <cstdint>
#include <set>

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/terrain/DetailDatabase.h"
#include "Runtime/terrain/Heightmap.h"
#include "Runtime/terrain/SplatDatabase.h"
#include "Runtime/terrain/TreeDatabase.h"

class GameObject;

// What changed, as bits; the script side shares the values.
enum TerrainChangedFlags : uint32_t
{
    kTerrainChangedNoChange = 0,
    kTerrainChangedHeightmap = 1,
    kTerrainChangedTreeInstances = 2,
    kTerrainChangedDelayedHeightmapUpdate = 4,
    kTerrainChangedFlushEverythingImmediately = 8,
    kTerrainChangedRemoveDirtyDetailsImmediately = 16,
    kTerrainChangedWillBeDestroyed = 256,
};

class TerrainData : public NamedObject
{
    DECLARE_OBJECT_CLASS(TerrainData, NamedObject, 156, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    TerrainData(MemLabel label, ObjectCreationMode mode);
    // Tells every user WillBeDestroyed while everything is still there, then tears down.
    ~TerrainData() override;
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void AwakeFromLoadThreaded() override;
    void CheckConsistency() override;

    Heightmap& GetHeightmap() { return m_Heightmap; }
    const Heightmap& GetHeightmap() const { return m_Heightmap; }
    SplatDatabase& GetSplatDatabase() { return m_SplatDatabase; }
    TreeDatabase& GetTreeDatabase() { return m_TreeDatabase; }
    const TreeDatabase& GetTreeDatabase() const { return m_TreeDatabase; }
    DetailDatabase& GetDetailDatabase() { return m_DetailDatabase; }

    // Whether the object (none: id 0) is a user.
    bool HasUser(const Object* object) const;
    void AddUser(GameObject* gameObject);
    void RemoveUser(GameObject* gameObject);
    const std::set<InstanceID>& GetUsers() const { return m_Users; }
    // Sends "OnTerrainChanged" with the flags to every user's game object that exists, in
    // ascending id order; users that are gone stay in the set.
    void UpdateUsers(uint32_t flags);

private:
    SplatDatabase m_SplatDatabase;
    TreeDatabase m_TreeDatabase;
    DetailDatabase m_DetailDatabase;
    Heightmap m_Heightmap;
    std::set<InstanceID> m_Users;
};
