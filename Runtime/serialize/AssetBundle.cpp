#include "Runtime/serialize/AssetBundle.h"

#include <algorithm>

#include "Runtime/serialize/TransferFunctions.h"

namespace asset_bundle
{
std::string LowerCaseASCII(std::string text)
{
    for (char& c : text)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

// Cuts the range to the entries of a table of `tableSize`.
void CutToTable(AssetInfo& info, int64_t tableSize)
{
    const int64_t first = std::clamp<int64_t>(info.preloadIndex, 0, tableSize);
    const int64_t end =
        std::clamp<int64_t>(static_cast<int64_t>(info.preloadIndex) + info.preloadSize, first, tableSize);
    info.preloadIndex = static_cast<int32_t>(first);
    info.preloadSize = static_cast<int32_t>(end - first);
}
}

template <class TransferFunction>
void AssetInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(preloadIndex);
    TRANSFER(preloadSize);
    TRANSFER(asset);
}

template <class TransferFunction>
void AssetBundleScriptInfo::Transfer(TransferFunction& transfer)
{
    TRANSFER(className);
    TRANSFER(nameSpace);
    TRANSFER(assemblyName);
    TRANSFER(hash);
}

void AssetBundle::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, nullptr, nullptr, nullptr);
}

template <class TransferFunction>
void AssetBundle::Transfer(TransferFunction& transfer)
{
    // Data written before the compatibility word existed must not pass as usable.
    if constexpr (TransferFunction::IsReading())
        m_RuntimeCompatibility = 0;
    Super::Transfer(transfer);
    TRANSFER(m_PreloadTable);
    TRANSFER(m_Container);
    TRANSFER(m_MainAsset);
    TRANSFER(m_ScriptCompatibility);
    TRANSFER(m_ClassCompatibility);
    TRANSFER(m_RuntimeCompatibility);
    if constexpr (TransferFunction::IsReading())
        CutPreloadRangesToTable();
}

void AssetBundle::CutPreloadRangesToTable()
{
    // A stored range is walked entry by entry when its asset loads, skipping those outside the
    // table: one reaching past it would walk up to two billion entries that are not there. The
    // cut keeps exactly the entries the walk would load.
    const auto tableSize = static_cast<int64_t>(m_PreloadTable.size());
    asset_bundle::CutToTable(m_MainAsset, tableSize);
    for (auto& entry : m_Container)
        asset_bundle::CutToTable(entry.second, tableSize);
}

IMPLEMENT_OBJECT_SERIALIZE(AssetBundle)

AssetBundle::Range AssetBundle::GetNameRange(const std::string& name) const
{
    return m_Container.equal_range(asset_bundle::LowerCaseASCII(name));
}

void AssetBundle::PreloadRange(const AssetInfo& info) const
{
    for (int32_t i = 0; i < info.preloadSize; ++i)
    {
        const int64_t index = static_cast<int64_t>(info.preloadIndex) + i;
        if (index >= 0 && index < static_cast<int64_t>(m_PreloadTable.size()))
            DereferencePPtr(m_PreloadTable[static_cast<size_t>(index)].GetInstanceID());
    }
}
