// PreloadData: the asset of a level's shared-assets file that lists the assets the level
// wants read before its own objects. Uses the object model and the transfer core.
#pragma once

#include <vector>

#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/core/objects/PPtr.h"

class PreloadData : public NamedObject
{
    DECLARE_OBJECT_CLASS(PreloadData, NamedObject, 150, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    PreloadData(MemLabel label, ObjectCreationMode mode) : NamedObject(label, mode) {}
    static void RegisterClassCallbacks();

    // What it lists is kept alive by the level, not by this list.
    bool SkipInUnusedAssetScan() const override { return true; }

    const std::vector<PPtr<Object>>& GetAssets() const { return m_Assets; }
    void SetAssets(const std::vector<PPtr<Object>>& assets) { m_Assets = assets; }

private:
    std::vector<PPtr<Object>> m_Assets;
};
