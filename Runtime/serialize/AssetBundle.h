// AssetBundle: the object through which scripts reach the assets packed in a downloaded
// archive. It lists the assets by lower-case name (several may share one), names the main
// asset, keeps per asset the range of the preload table that must load with it, and carries
// the script and class hashes it was built against. Opening, checking, loading by script
// type and unloading live in Runtime/assetbundles.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

struct AssetInfo
{
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    PPtr<Object> asset;

    DECLARE_SERIALIZE(AssetInfo)
};

struct AssetBundleScriptInfo
{
    std::string className;
    std::string nameSpace;
    std::string assemblyName;
    uint32_t hash = 0;

    DECLARE_SERIALIZE(AssetBundleScriptInfo)
};

class AssetBundle : public NamedObject
{
    DECLARE_OBJECT_CLASS(AssetBundle, NamedObject, 142, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    // Keys compare byte-wise; equal keys keep the order they were read in.
    using Container = std::multimap<std::string, AssetInfo>;
    using Range = std::pair<Container::const_iterator, Container::const_iterator>;

    AssetBundle(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    static void RegisterClassCallbacks();

    bool SkipInUnusedAssetScan() const override { return true; }

    // The entries whose key is the name with A-Z lower-cased.
    Range GetNameRange(const std::string& name) const;
    // Loads the asset's preload-table entries; entries outside the table are skipped.
    void PreloadRange(const AssetInfo& info) const;

    // 0 for a bundle that was made because its files hold none, or one read from older data;
    // such a bundle is never usable.
    uint32_t m_RuntimeCompatibility = 1;
    std::vector<AssetBundleScriptInfo> m_ScriptCompatibility;
    std::vector<std::pair<int32_t, uint32_t>> m_ClassCompatibility;
    AssetInfo m_MainAsset;
    std::vector<PPtr<Object>> m_PreloadTable;
    Container m_Container;

    // The serialized files this bundle opened, in directory order; unloading closes them and
    // empties this, so a second unload finds nothing to do.
    std::unique_ptr<std::vector<std::string>> m_KeptPathNames;
    // What keeps the memory those files read alive (the download with its stream's blocks and
    // the block table handed to the persistent manager); released after the files close.
    std::shared_ptr<void> m_Source;

private:
    // After a read: every stored preload range cut to the entries of the preload table.
    void CutPreloadRangesToTable();
};
