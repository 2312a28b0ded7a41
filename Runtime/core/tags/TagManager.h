// TagManager and the process-wide tag and layer registries: names <-> numbers for game
// object tags and the 32 layers, the built-in ones, and the project's sorting layers with
// the lookups renderers use. The manager is a global game manager read from the first
// data file; reading it refills the registries.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

constexpr int kLayerCount = 32;
constexpr int kFirstUserLayer = 8;
constexpr uint32_t kFirstUserTag = 20000;
constexpr uint32_t kLastUserTag = 30000;
constexpr uint32_t kUntaggedTag = 0;
constexpr uint32_t kMainCameraTag = 5;

struct SortingLayerEntry
{
    std::string name;
    uint32_t userID = 0;
    uint32_t uniqueID = 0;
    bool locked = false; // never serialized

    DECLARE_SERIALIZE(SortingLayerEntry)
};

template <class TransferFunction>
void SortingLayerEntry::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(name, "name");
    transfer.Transfer(userID, "userID");
    transfer.Transfer(uniqueID, "uniqueID");
}

class TagManager : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(TagManager, GlobalGameManager, 78, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    TagManager(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    static void RegisterClassCallbacks();

    bool SkipInUnusedAssetScan() const override { return true; }
    virtual void DidChangeLayers() {}

    // Empties the registries, then registers the built-in tags and layers and, when the
    // manager is in its slot, leaves it with the one "Default" sorting layer.
    static void ResetDefaults();
    void EnsureDefaultSortingLayer();

    // The stored form, as the transfers see it.
    std::vector<std::string> GetTagsForWriting() const;
    void ApplyReadData(const std::vector<std::string>& tags, const std::string (&layers)[kLayerCount],
                       std::vector<SortingLayerEntry> sortingLayers);

    std::vector<SortingLayerEntry>& GetSortingLayers() { return m_SortingLayers; }
    const std::vector<SortingLayerEntry>& GetSortingLayers() const { return m_SortingLayers; }
    int GetDefaultSortingLayerIndex() const { return m_DefaultLayerIndex; }

private:
    std::vector<SortingLayerEntry> m_SortingLayers;
    int32_t m_DefaultLayerIndex = 0;
};

TagManager* GetTagManagerPointer();

uint32_t StringToTag(const std::string& name); // -1 (as unsigned) when not registered
std::string TagToString(uint32_t tag);
int StringToLayer(const std::string& name); // -1 when not registered
std::string LayerToString(uint32_t layer);
void RegisterDefaultTag(uint32_t tag, const std::string& name);
void RegisterDefaultLayer(uint32_t layer, const std::string& name);

constexpr uint32_t kInvalidTag = 0xFFFFFFFFu;

// Positions are relative to the "Default" entry.
int SortingLayerIDToIndex(uint32_t uniqueID);
uint32_t SortingLayerIndexToUserID(int index);
uint32_t SortingLayerUserIDToUniqueID(uint32_t userID);
int SortingLayerNameToIndex(const std::string& name);
