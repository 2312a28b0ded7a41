#include "Runtime/serialize/AssetBundle.h"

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
