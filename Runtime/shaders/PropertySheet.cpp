#include "Runtime/shaders/PropertySheet.h"

#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDevice.h"

namespace
{
const float kDefaultPropertyValues[16] = {};
const uint64_t kDefaultPropertyHandle = 0;

uint32_t SheetPropertyKind(int nameId)
{
    return static_cast<uint32_t>(nameId) & kPropertyKindMask;
}

int SheetPropertyIndex(int nameId)
{
    return static_cast<int>(static_cast<uint32_t>(nameId) & kPropertyIndexMask);
}

BuiltinParamValues* CurrentBuiltinValues()
{
    return IsGfxDeviceCreated() ? &GetGfxDevice().GetBuiltinParamValues() : nullptr;
}

struct AcceptAnySheetValue
{
    template <class T>
    bool operator()(const T&) const
    {
        return true;
    }
};

bool TexEnvDimensionMatches(const TexEnv& texEnv, int dimension)
{
    return dimension == kTexDimAny || texEnv.GetDimension() == dimension;
}
} // namespace

PropertySheet PropertySheet::gGlobalPropertySheet;

// The value of nameId in sheet, else in the global sheet; null when in neither.
template <class Map, class Accept>
const typename Map::mapped_type* PropertySheet::FindInSheets(const PropertySheet* sheet, Map PropertySheet::*member,
                                                             int nameId, PropertySource& source, Accept accept)
{
    const PropertySheet* global = &gGlobalPropertySheet;
    if (sheet != nullptr && sheet != global)
    {
        const Map& values = sheet->*member;
        auto found = values.find(nameId);
        if (found != values.end() && accept(found->second))
        {
            source = kPropertySourceSheet;
            return &found->second;
        }
    }
    const Map& values = global->*member;
    auto found = values.find(nameId);
    if (found != values.end() && accept(found->second))
    {
        // Asked of the global sheet itself, the value is the asked sheet's own.
        source = sheet == global ? kPropertySourceSheet : kPropertySourceGlobal;
        return &found->second;
    }
    source = kPropertySourceNotFound;
    return nullptr;
}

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
    return PropertySheet::gGlobalPropertySheet;
}

PropertyLookup PropertySheet::FindFloatSource(const PropertySheet* sheet, int nameId)
{
    if (nameId == -1)
        return {kDefaultPropertyValues, kPropertySourceNoId};
    if (SheetPropertyKind(nameId) == kPropertyIsBuiltinVector)
    {
        if (BuiltinParamValues* builtins = CurrentBuiltinValues())
            return {&builtins->GetVector(SheetPropertyIndex(nameId)).x, kPropertySourceBuiltin};
        return {kDefaultPropertyValues, kPropertySourceNotFound};
    }
    PropertySource source;
    const float* value = FindInSheets(sheet, &PropertySheet::m_Floats, nameId, source, AcceptAnySheetValue());
    return {value != nullptr ? value : kDefaultPropertyValues, source};
}

PropertyLookup PropertySheet::FindVectorSource(const PropertySheet* sheet, int nameId)
{
    if (nameId == -1)
        return {kDefaultPropertyValues, kPropertySourceNoId};
    if (SheetPropertyKind(nameId) == kPropertyIsBuiltinVector)
    {
        if (BuiltinParamValues* builtins = CurrentBuiltinValues())
            return {&builtins->GetVector(SheetPropertyIndex(nameId)).x, kPropertySourceBuiltin};
        return {kDefaultPropertyValues, kPropertySourceNotFound};
    }
    PropertySource source;
    const Vector4Value* value = FindInSheets(sheet, &PropertySheet::m_Vectors, nameId, source, AcceptAnySheetValue());
    return {value != nullptr ? value->values : kDefaultPropertyValues, source};
}

PropertySource PropertySheet::FindValueSource(const PropertySheet* sheet, int nameId, const float*& values,
                                              int& count)
{
    values = nullptr;
    count = 0;
    if (nameId == -1)
        return kPropertySourceNoId;
    if (SheetPropertyKind(nameId) == kPropertyIsBuiltinMatrix)
    {
        if (BuiltinParamValues* builtins = CurrentBuiltinValues())
        {
            values = builtins->GetMatrix(SheetPropertyIndex(nameId));
            count = 16;
            return kPropertySourceBuiltin;
        }
        return kPropertySourceNotFound;
    }
    PropertySource source;
    if (const std::vector<float>* array = FindInSheets(sheet, &PropertySheet::m_Arrays, nameId, source, AcceptAnySheetValue()))
    {
        values = array->data();
        count = static_cast<int>(array->size());
    }
    return source;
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
    PropertySource found = kPropertySourceNoId;
    const uint64_t* handle = nullptr;
    if (nameId != -1)
        handle = FindInSheets(sheet, &PropertySheet::m_Buffers, nameId, found, AcceptAnySheetValue());
    if (source != nullptr)
        *source = found;
    return handle != nullptr ? handle : &kDefaultPropertyHandle;
}

const TexEnv* PropertySheet::FindTexEnv(const PropertySheet* sheet, int nameId, int dimension,
                                        PropertySource* source)
{
    if (source != nullptr)
        *source = kPropertySourceNotFound;
    if (nameId == -1)
        return nullptr;
    if (SheetPropertyKind(nameId) == kPropertyIsBuiltinTexEnv)
    {
        BuiltinParamValues* builtins = CurrentBuiltinValues();
        if (builtins == nullptr)
            return nullptr;
        const TexEnv& texEnv = builtins->textures[SheetPropertyIndex(nameId)];
        if (!TexEnvDimensionMatches(texEnv, dimension))
            return nullptr;
        if (source != nullptr)
            *source = kPropertySourceBuiltin;
        return &texEnv;
    }
    PropertySource found;
    const TexEnv* texEnv = FindInSheets(sheet, &PropertySheet::m_TexEnvs, nameId, found,
                                        [dimension](const TexEnv& slot) { return TexEnvDimensionMatches(slot, dimension); });
    if (source != nullptr)
        *source = found;
    return texEnv;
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
