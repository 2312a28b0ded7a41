#include "Runtime/shaders/PropertySheet.h"

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDevice.h"

namespace
{
const float kDefaultPropertyValues[16] = {};
const uint64_t kDefaultPropertyHandle = 0;

uint32_t PropertyKind(int nameId)
{
    return static_cast<uint32_t>(nameId) & kPropertyKindMask;
}

int PropertyIndex(int nameId)
{
    return static_cast<int>(static_cast<uint32_t>(nameId) & kPropertyIndexMask);
}

BuiltinParamValues* CurrentBuiltinValues()
{
    return IsGfxDeviceCreated() ? &GetGfxDevice().GetBuiltinParamValues() : nullptr;
}

bool DimensionMatches(const TexEnv& texEnv, int dimension)
{
    return dimension == kTexDimAny || texEnv.GetDimension() == dimension;
}
} // namespace

TexEnv& PropertySheet::SetTexture(int nameId, TextureID id, int dimension)
{
    TexEnv& texEnv = m_TexEnvs[nameId];
    texEnv.SetTexture(id, dimension);
    return texEnv;
}

void PropertySheet::Clear()
{
    m_Floats.clear();
    m_Vectors.clear();
    m_Arrays.clear();
    m_TexEnvs.clear();
    m_Buffers.clear();
}

PropertySheet& GetGlobalPropertySheet()
{
    static PropertySheet sheet;
    return sheet;
}

PropertyLookup PropertySheet::FindFloatSource(const PropertySheet* sheet, int nameId)
{
    if (nameId == -1)
        return {kDefaultPropertyValues, kPropertySourceNoId};
    if (PropertyKind(nameId) == kPropertyIsBuiltinVector)
    {
        if (BuiltinParamValues* builtins = CurrentBuiltinValues())
            return {&builtins->GetVector(PropertyIndex(nameId)).x, kPropertySourceBuiltin};
        return {kDefaultPropertyValues, kPropertySourceNotFound};
    }
    const PropertySheet* sheets[2] = {sheet, &GetGlobalPropertySheet()};
    for (int i = 0; i < 2; ++i)
    {
        if (sheets[i] == nullptr || (i == 1 && sheets[0] == sheets[1]))
            continue;
        auto found = sheets[i]->m_Floats.find(nameId);
        if (found != sheets[i]->m_Floats.end())
            return {&found->second, i == 0 && sheet != &GetGlobalPropertySheet() ? kPropertySourceSheet
                                                                                 : kPropertySourceGlobal};
    }
    return {kDefaultPropertyValues, kPropertySourceNotFound};
}

PropertyLookup PropertySheet::FindVectorSource(const PropertySheet* sheet, int nameId)
{
    if (nameId == -1)
        return {kDefaultPropertyValues, kPropertySourceNoId};
    if (PropertyKind(nameId) == kPropertyIsBuiltinVector)
    {
        if (BuiltinParamValues* builtins = CurrentBuiltinValues())
            return {&builtins->GetVector(PropertyIndex(nameId)).x, kPropertySourceBuiltin};
        return {kDefaultPropertyValues, kPropertySourceNotFound};
    }
    const PropertySheet* sheets[2] = {sheet, &GetGlobalPropertySheet()};
    for (int i = 0; i < 2; ++i)
    {
        if (sheets[i] == nullptr || (i == 1 && sheets[0] == sheets[1]))
            continue;
        auto found = sheets[i]->m_Vectors.find(nameId);
        if (found != sheets[i]->m_Vectors.end())
            return {found->second.values, i == 0 && sheet != &GetGlobalPropertySheet() ? kPropertySourceSheet
                                                                                       : kPropertySourceGlobal};
    }
    return {kDefaultPropertyValues, kPropertySourceNotFound};
}

PropertySource PropertySheet::FindValueSource(const PropertySheet* sheet, int nameId, const float*& values,
                                              int& count)
{
    values = nullptr;
    count = 0;
    if (nameId == -1)
        return kPropertySourceNoId;
    if (PropertyKind(nameId) == kPropertyIsBuiltinMatrix)
    {
        if (BuiltinParamValues* builtins = CurrentBuiltinValues())
        {
            values = builtins->GetMatrix(PropertyIndex(nameId));
            count = 16;
            return kPropertySourceBuiltin;
        }
        return kPropertySourceNotFound;
    }
    const PropertySheet* sheets[2] = {sheet, &GetGlobalPropertySheet()};
    for (int i = 0; i < 2; ++i)
    {
        if (sheets[i] == nullptr || (i == 1 && sheets[0] == sheets[1]))
            continue;
        auto found = sheets[i]->m_Arrays.find(nameId);
        if (found != sheets[i]->m_Arrays.end())
        {
            values = found->second.data();
            count = static_cast<int>(found->second.size());
            return i == 0 && sheet != &GetGlobalPropertySheet() ? kPropertySourceSheet : kPropertySourceGlobal;
        }
    }
    return kPropertySourceNotFound;
}

const float* PropertySheet::GetValuePtr(const PropertySheet* sheet, int nameId, int& count)
{
    const float* values = nullptr;
    FindValueSource(sheet, nameId, values, count);
    return values;
}

const float* PropertySheet::GetFloatPtr(const PropertySheet* sheet, int nameId)
{
    return FindFloatSource(sheet, nameId).value;
}

const float* PropertySheet::GetVectorPtr(const PropertySheet* sheet, int nameId)
{
    return FindVectorSource(sheet, nameId).value;
}

const uint64_t* PropertySheet::GetHandlePtr(const PropertySheet* sheet, int nameId, PropertySource* source)
{
    const PropertySheet* sheets[2] = {sheet, &GetGlobalPropertySheet()};
    for (int i = 0; i < 2 && nameId != -1; ++i)
    {
        if (sheets[i] == nullptr || (i == 1 && sheets[0] == sheets[1]))
            continue;
        auto found = sheets[i]->m_Buffers.find(nameId);
        if (found != sheets[i]->m_Buffers.end())
        {
            if (source != nullptr)
                *source = i == 0 && sheet != &GetGlobalPropertySheet() ? kPropertySourceSheet : kPropertySourceGlobal;
            return &found->second;
        }
    }
    if (source != nullptr)
        *source = nameId == -1 ? kPropertySourceNoId : kPropertySourceNotFound;
    return &kDefaultPropertyHandle;
}

const TexEnv* PropertySheet::FindTexEnv(const PropertySheet* sheet, int nameId, int dimension,
                                        PropertySource* source)
{
    if (source != nullptr)
        *source = kPropertySourceNotFound;
    if (nameId == -1)
        return nullptr;
    if (PropertyKind(nameId) == kPropertyIsBuiltinTexEnv)
    {
        BuiltinParamValues* builtins = CurrentBuiltinValues();
        if (builtins == nullptr)
            return nullptr;
        const TexEnv& texEnv = builtins->textures[PropertyIndex(nameId)];
        if (!DimensionMatches(texEnv, dimension))
            return nullptr;
        if (source != nullptr)
            *source = kPropertySourceBuiltin;
        return &texEnv;
    }
    const PropertySheet* sheets[2] = {sheet, &GetGlobalPropertySheet()};
    for (int i = 0; i < 2; ++i)
    {
        if (sheets[i] == nullptr || (i == 1 && sheets[0] == sheets[1]))
            continue;
        auto found = sheets[i]->m_TexEnvs.find(nameId);
        if (found != sheets[i]->m_TexEnvs.end() && DimensionMatches(found->second, dimension))
        {
            if (source != nullptr)
                *source = i == 0 && sheet != &GetGlobalPropertySheet() ? kPropertySourceSheet : kPropertySourceGlobal;
            return &found->second;
        }
    }
    return nullptr;
}

const TexEnv* PropertySheet::FindTexEnvAnyDimension(const PropertySheet* sheet, int nameId)
{
    return FindTexEnv(sheet, nameId, kTexDimAny);
}

TexEnvInfo PropertySheet::FindTexEnvInfo(const PropertySheet* sheet, int nameId)
{
    const TexEnv* texEnv = FindTexEnvAnyDimension(sheet, nameId);
    if (texEnv == nullptr)
        return {-1, -1};
    return {texEnv->GetDimension(), texEnv->GetTexGen()};
}
