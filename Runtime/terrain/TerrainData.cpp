#include "Runtime/terrain/TerrainData.h"

#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/MessageHandler.h"
#include "Runtime/core/objects/MessageIdentifier.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/terrain/TerrainManager.h"

TerrainData::TerrainData(MemLabel label, ObjectCreationMode mode)
    : NamedObject(label, mode),
      m_SplatDatabase(this),
      m_TreeDatabase(this),
      m_DetailDatabase(this, &m_TreeDatabase),
      m_Heightmap(this)
{
}

// Members go in reverse order after this: the heightmap (and its height field) first, the
// splat database (and its base map) last.
TerrainData::~TerrainData()
{
    UpdateUsers(kTerrainChangedWillBeDestroyed);
    m_Users.clear();
}

void TerrainData::RegisterClassCallbacks()
{
    // The class's start-up makes the terrain manager, its shutdown destroys it.
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &CreateTerrainManager, nullptr, &DestroyTerrainManager);
}

template <class TransferFunction>
void TerrainData::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_SplatDatabase, "m_SplatDatabase", kHideInEditorMetaFlag);
    transfer.Transfer(m_DetailDatabase, "m_DetailDatabase", kHideInEditorMetaFlag);
    transfer.Transfer(m_Heightmap, "m_Heightmap", kHideInEditorMetaFlag);
}

IMPLEMENT_OBJECT_SERIALIZE(TerrainData)

void TerrainData::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    m_SplatDatabase.AwakeFromLoad(mode);
    m_DetailDatabase.MarkDirty();
    if ((mode & 2) != 0)
    {
        // The loading thread blended the base map and packed the stored atlas already.
        m_DetailDatabase.UpdateIfDirty();
        m_TreeDatabase.RefreshPrototypes();
        UpdateUsers(kTerrainChangedFlushEverythingImmediately);
        m_Heightmap.AwakeFromLoad();
        m_SplatDatabase.UploadBasemap();
        return;
    }
    m_TreeDatabase.RefreshPrototypes();
    UpdateUsers(kTerrainChangedFlushEverythingImmediately);
    m_Heightmap.AwakeFromLoad();
    m_SplatDatabase.RecalculateBasemapIfDirty();
}

void TerrainData::AwakeFromLoadThreaded()
{
    Super::AwakeFromLoadThreaded();
    m_SplatDatabase.RecalculateBasemap(false);
    m_DetailDatabase.MarkDirty();
    m_DetailDatabase.PackStoredAtlasTextures();
}

void TerrainData::CheckConsistency()
{
    Super::CheckConsistency();
    m_TreeDatabase.ValidateTrees();
}

bool TerrainData::HasUser(const Object* object) const
{
    return m_Users.count(object != nullptr ? object->GetInstanceID() : 0) != 0;
}

void TerrainData::AddUser(GameObject* gameObject)
{
    if (gameObject != nullptr)
        m_Users.insert(gameObject->GetInstanceID());
}

void TerrainData::RemoveUser(GameObject* gameObject)
{
    if (gameObject != nullptr)
        m_Users.erase(gameObject->GetInstanceID());
}

void TerrainData::UpdateUsers(uint32_t flags)
{
    // A receiver may add or remove users while it is told: walk a copy.
    const std::set<InstanceID> users = m_Users;
    for (InstanceID user : users)
    {
        GameObject* gameObject = DereferencePPtr<GameObject>(user);
        if (gameObject == nullptr)
            continue;
        MessageData data;
        data.type = kMessageParameterInt;
        data.data = flags;
        gameObject->SendMessageAny(kOnTerrainChanged, data);
    }
}
