/*
 * Keeps tag and layer names in registries shared by the whole process, while each TagManager holds
 * just its own list of sorting layers. Reading a TagManager goes through Transfer into local
 * copies and then ApplyReadData, which empties the registries, puts the built-in entries back and
 * adds the project's names. Writing takes the opposite path and collects the names from the
 * registries. The sorting layer lookups go through the manager in the context slot and count
 * positions from the "Default" entry, so m_DefaultLayerIndex must be brought up to date whenever
 * the list changes.
 */
#include "Runtime/core/tags/TagManager.h"

#include <map>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
// The registries outlive any TagManager object: they are process-wide.
struct TagRegistries
{
    // The two tag maps are filled separately, so they need not mirror each other: with one name
    // under two numbers, both numbers give the name but the name gives the first number.
    std::map<std::string, uint32_t> tagNameToNumber;
    std::map<uint32_t, std::string> tagNumberToName;
    std::map<std::string, int> layerNameToNumber;
    std::string layerNames[kLayerCount];
};

TagRegistries& Registries()
{
    // Built on first use, so code that runs during static initialization can register names too.
    static TagRegistries registries;
    return registries;
}

void LogRegistrationNotice(const std::string& message)
{
    // Registration also works with no manager in the slot; the notice then carries instance ID 0.
    const TagManager* manager = GetTagManagerPointer();
    LogMessage(message, 0, "", 0, kLogNotice, manager != nullptr ? manager->GetInstanceID() : 0, 0);
}

// These numbers lie below kFirstUserTag, which keeps the built-in tags out of the written list.
const std::pair<uint32_t, const char*> kBuiltinTags[] = {
    {0, "Untagged"}, {1, "Respawn"}, {2, "Finish"}, {3, "EditorOnly"},
    {5, "MainCamera"}, {7, "GameController"}, {6, "Player"},
};

// Layers 3, 6 and 7 have no name here, and reading data does not give them one, so LayerToString
// returns an empty string for them.
const std::pair<uint32_t, const char*> kBuiltinLayers[] = {
    {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"},
};
}

void TagManager::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

TagManager* GetTagManagerPointer()
{
    return static_cast<TagManager*>(GetManagerFromContext(kTagManagerSlot));
}

// The first registration wins in both maps, since emplace leaves an existing entry alone. A
// repeated empty name is normal, as unused entries are stored that way, and gives no notice; a
// repeated number does.
void RegisterDefaultTag(uint32_t tag, const std::string& name)
{
    TagRegistries& registries = Registries();
    if (!registries.tagNameToNumber.emplace(name, tag).second && !name.empty())
        LogRegistrationNotice("Default GameObject Tag: " + name + " already registered");
    if (!registries.tagNumberToName.emplace(tag, name).second)
        LogRegistrationNotice("Default GameObject Tag for name: " + name + " already registered");
}

void RegisterDefaultLayer(uint32_t layer, const std::string& name)
{
    TagRegistries& registries = Registries();
    if (!registries.layerNameToNumber.emplace(name, static_cast<int>(layer)).second && !name.empty())
        LogRegistrationNotice("Default GameObject BitMask: " + name + " already registered");
    // Guards the fixed array below; the name map above has no such limit.
    if (layer >= static_cast<uint32_t>(kLayerCount))
        return;
    if (registries.layerNames[layer].empty())
        registries.layerNames[layer] = name;
    else
        LogRegistrationNotice("Default GameObject BitMask for name: " + name + " already registered");
}

uint32_t StringToTag(const std::string& name)
{
    const TagRegistries& registries = Registries();
    auto found = registries.tagNameToNumber.find(name);
    return found != registries.tagNameToNumber.end() ? found->second : kInvalidTag;
}

// An empty result means either an unknown number or a tag registered with an empty name.
std::string TagToString(uint32_t tag)
{
    const TagRegistries& registries = Registries();
    auto found = registries.tagNumberToName.find(tag);
    return found != registries.tagNumberToName.end() ? found->second : std::string();
}

int StringToLayer(const std::string& name)
{
    const TagRegistries& registries = Registries();
    auto found = registries.layerNameToNumber.find(name);
    return found != registries.layerNameToNumber.end() ? found->second : -1;
}

std::string LayerToString(uint32_t layer)
{
    if (layer >= static_cast<uint32_t>(kLayerCount))
    {
        LogError("Layer index out of bounds");
        return std::string();
    }
    return Registries().layerNames[layer];
}

// Static because the registries belong to no object: the manager it resets is the one in the slot,
// which need not be the one being read.
void TagManager::ResetDefaults()
{
    TagRegistries& registries = Registries();
    registries.tagNameToNumber.clear();
    registries.tagNumberToName.clear();
    registries.layerNameToNumber.clear();
    for (std::string& name : registries.layerNames)
        name.clear();

    if (TagManager* manager = GetTagManagerPointer())
    {
        manager->m_SortingLayers.clear();
        manager->m_SortingLayers.push_back(SortingLayerEntry{"Default", 0, 0, false});
        manager->m_DefaultLayerIndex = 0;
    }

    for (const auto& [number, name] : kBuiltinTags)
        RegisterDefaultTag(number, name);
    for (const auto& [number, name] : kBuiltinLayers)
        RegisterDefaultLayer(number, name);
}

void TagManager::EnsureDefaultSortingLayer()
{
    for (const SortingLayerEntry& entry : m_SortingLayers)
    {
        if (entry.userID == 0)
            return;
    }
    // Inserting at the front shifts the other entries up by one, and index 0 is then the new
    // entry. When an entry with userID 0 exists already, the index is left as it was and the
    // caller has to find it.
    m_SortingLayers.insert(m_SortingLayers.begin(), SortingLayerEntry{"Default", 0, 0, false});
    m_DefaultLayerIndex = 0;
}

// Only names are stored, not numbers: an entry's place in the list becomes its number on reading,
// counted from 20000. Tags 20000 "Enemy" and 20001 "Door" give {"Enemy", "Door", ""}. Reading that
// back registers the empty name as 20002, and the next write finds it at the end and adds no
// second one.
std::vector<std::string> TagManager::GetTagsForWriting() const
{
    std::vector<std::string> tags;
    const TagRegistries& registries = Registries();
    for (auto it = registries.tagNumberToName.lower_bound(kFirstUserTag);
         it != registries.tagNumberToName.end() && it->first <= kLastUserTag; ++it)
        tags.push_back(it->second);
    // The stored list always ends in an empty name.
    if (tags.empty() || !tags.back().empty())
        tags.emplace_back();
    return tags;
}

void TagManager::ApplyReadData(const std::vector<std::string>& tags, const std::string (&layers)[kLayerCount],
                               std::vector<SortingLayerEntry> sortingLayers)
{
    // Must come before m_SortingLayers is assigned, because it overwrites the sorting layers of
    // the manager in the slot, which may be this one. It also clears the old names, which would
    // otherwise win over the ones read.
    ResetDefaults();
    for (size_t i = 0; i < tags.size(); ++i)
        RegisterDefaultTag(kFirstUserTag + static_cast<uint32_t>(i), tags[i]);
    // The built-in layers keep their names whatever the data says.
    for (int layer = kFirstUserLayer; layer < kLayerCount; ++layer)
        RegisterDefaultLayer(layer, layers[layer]);

    m_SortingLayers = std::move(sortingLayers);
    EnsureDefaultSortingLayer();
    // The default entry may stand anywhere in the data. With userIDs {7, 0, 9} the index becomes
    // 1, so the lookups give the three entries positions -1, 0 and 1.
    m_DefaultLayerIndex = 0;
    for (size_t i = 0; i < m_SortingLayers.size(); ++i)
    {
        if (m_SortingLayers[i].userID == 0)
        {
            m_DefaultLayerIndex = static_cast<int32_t>(i);
            break;
        }
    }
}

// An unknown ID gives 0, the same as the default layer, so a renderer whose layer was removed
// sorts with "Default".
int SortingLayerIDToIndex(uint32_t uniqueID)
{
    const TagManager* manager = GetTagManagerPointer();
    if (uniqueID == 0 || manager == nullptr)
        return 0;
    const std::vector<SortingLayerEntry>& layers = manager->GetSortingLayers();
    for (size_t i = 0; i < layers.size(); ++i)
    {
        if (layers[i].uniqueID == uniqueID)
            return static_cast<int>(i) - manager->GetDefaultSortingLayerIndex();
    }
    return 0;
}

uint32_t SortingLayerIndexToUserID(int index)
{
    const TagManager* manager = GetTagManagerPointer();
    if (manager == nullptr)
        return 0;
    // Undoes the subtraction made by the index lookups: with the default entry at 1, index -1 is
    // list position 0. The sum can fall outside the list at either end, hence the range check.
    const int position = index + manager->GetDefaultSortingLayerIndex();
    const std::vector<SortingLayerEntry>& layers = manager->GetSortingLayers();
    if (position < 0 || position >= static_cast<int>(layers.size()))
        return 0;
    return layers[position].userID;
}

// Here 0 stands for both "not found" and the default entry's own ID.
uint32_t SortingLayerUserIDToUniqueID(uint32_t userID)
{
    const TagManager* manager = GetTagManagerPointer();
    if (manager == nullptr)
        return 0;
    for (const SortingLayerEntry& entry : manager->GetSortingLayers())
    {
        if (entry.userID == userID)
            return entry.uniqueID;
    }
    return 0;
}

// Names are not checked for being unique; the first match in list order is returned.
int SortingLayerNameToIndex(const std::string& name)
{
    const TagManager* manager = GetTagManagerPointer();
    if (name.empty() || manager == nullptr)
        return 0;
    const std::vector<SortingLayerEntry>& layers = manager->GetSortingLayers();
    for (size_t i = 0; i < layers.size(); ++i)
    {
        if (layers[i].name == name)
            return static_cast<int>(i) - manager->GetDefaultSortingLayerIndex();
    }
    return 0;
}

namespace
{
// Field names of the 32 layers: "Builtin Layer %d" for 0-7, "User Layer %d" for 8-31.
const char* const* LayerFieldNames()
{
    // Static storage keeps the character pointers valid for as long as the program uses them; the
    // strings must not be changed after they are built.
    static std::string names[kLayerCount];
    static const char* pointers[kLayerCount];
    // The initializer of a local static runs once even when several threads arrive together, so
    // the table is filled before anyone gets the pointers.
    static const bool built = [] {
        for (int layer = 0; layer < kLayerCount; ++layer)
        {
            names[layer] = FormatString(layer < kFirstUserLayer ? "Builtin Layer %d" : "User Layer %d", layer);
            pointers[layer] = names[layer].c_str();
        }
        return true;
    }();
    (void)built;
    return pointers;
}
}

template <class TransferFunction>
void TagManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    // References: none.
    if constexpr (TransferFunction::IsRemapPPtrTransfer())
        return;

    // The transfer works on local copies, so the registries change only in ApplyReadData, after
    // all fields have been read.
    std::vector<std::string> tags;
    std::string layers[kLayerCount];
    std::vector<SortingLayerEntry> sortingLayers;
    if constexpr (TransferFunction::IsWriting())
    {
        tags = GetTagsForWriting();
        for (int layer = 0; layer < kLayerCount; ++layer)
            layers[layer] = LayerToString(layer);
        sortingLayers = m_SortingLayers;
    }

    transfer.Transfer(tags, "tags", 0x800);
    const char* const* layerNames = LayerFieldNames();
    // All 32 names are written, but ApplyReadData uses just those from layer 8 up.
    for (int layer = 0; layer < kLayerCount; ++layer)
        transfer.Transfer(layers[layer], layerNames[layer], layer < kFirstUserLayer ? 16 : 0);
    transfer.Transfer(sortingLayers, "m_SortingLayers");

    if constexpr (TransferFunction::IsReading())
        ApplyReadData(tags, layers, std::move(sortingLayers));
}

IMPLEMENT_OBJECT_SERIALIZE(TagManager)
