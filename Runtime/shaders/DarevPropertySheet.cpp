/*
 * Moves material values between the serialized form, a shader's default sheet and a runtime sheet.
 * AddNewShaderProperties fills gaps in the saved maps from the defaults, and
 * AssignDefinedPropertiesTo later pushes saved values into a sheet that already declares the ids.
 * Saved entries which that sheet does not declare are passed over and stay in the maps. Colours
 * are saved unconverted and change colour space only on the way into the runtime sheet.
 */
#include "Runtime/shaders/DarevPropertySheet.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/serialize/TransferFunctions.h"
#include "Runtime/shaders/ColorSpaceConversion.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnvTexture.h"

// Orders by the bytes of the text, unlike operator<, which compares ids. For ordinary ids each
// GetName walks the name table under its lock, so sorting large maps has a cost.
static bool FastPropertyNameOrderForSerialization(const FastPropertyName& a, const FastPropertyName& b)
{
    return std::strcmp(a.GetName(), b.GetName()) < 0;
}

namespace
{
// Written files list each map in name order, whatever order the ids were handed out in.
template <class Map, class TransferFunction>
void TransferSavedPropertyMap(Map& map, const char* name, TransferFunction& transfer)
{
    if constexpr (TransferFunction::IsWriting())
    {
        // The map is ordered by id and its keys cannot be moved, so the entries are copied out to
        // be sorted. Reading goes straight into the map, so this vector of pairs has to keep the
        // same serialized layout.
        std::vector<std::pair<FastPropertyName, typename Map::mapped_type>> sorted(map.begin(), map.end());
        std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
            return FastPropertyNameOrderForSerialization(a.first, b.first);
        });
        transfer.Transfer(sorted, name);
    }
    else
    {
        transfer.Transfer(map, name);
    }
}

// Compares addresses, not numbers: value must point into the sheet's own vector storage, and a
// copied vector would match nothing. The caller's loop therefore binds its entries by reference.
bool IsTextureDerivedVector(const ShaderLab::PropertySheet& sheet, const float* value)
{
    for (const auto& [id, entry] : sheet.GetTexEnvs())
    {
        if (entry.scaleOffsetValue == value || entry.texelSizeValue == value)
            return true;
    }
    return false;
}
} // namespace

template <class TransferFunction>
void SavedVector2::Transfer(TransferFunction& transfer)
{
    TRANSFER(x);
    TRANSFER(y);
}

template <class TransferFunction>
void DarevTexEnv::Transfer(TransferFunction& transfer)
{
    // The texture is transferred first although it is declared last; this order, not the member
    // order, is the serialized layout.
    TRANSFER(m_Texture);
    TRANSFER(m_Scale);
    TRANSFER(m_Offset);
}

template <class TransferFunction>
void DarevPropertySheet::Transfer(TransferFunction& transfer)
{
    transfer.SetVersion(2);
    TransferSavedPropertyMap(m_TexEnvs, "m_TexEnvs", transfer);
    TransferSavedPropertyMap(m_Floats, "m_Floats", transfer);
    TransferSavedPropertyMap(m_Colors, "m_Colors", transfer);
}

// The template bodies live in this source file, so a further transfer type needs its own
// instantiation here to link.
template void DarevPropertySheet::Transfer(BinaryWriteTransfer&);
template void DarevPropertySheet::Transfer(BinaryReadTransfer&);
template void DarevPropertySheet::Transfer(RemapPPtrTransfer&);
template void DarevPropertySheet::Transfer(TypeTreeTransfer&);

bool DarevPropertySheet::AddNewShaderProperties(const ShaderLab::PropertySheet& shaderDefaults)
{
    bool added = false;
    for (const auto& [id, value] : shaderDefaults.GetFloats())
    {
        FastPropertyName name;
        name.index = id;
        // emplace leaves an existing entry alone and reports false, so values the material already
        // saved win over the shader's defaults.
        added |= m_Floats.emplace(name, value).second;
    }
    for (const auto& [id, vector] : shaderDefaults.GetVectors())
    {
        // These vectors belong to a texture slot, whose tiling and offset are saved in m_TexEnvs
        // below, so they are kept out of the colours.
        if (IsTextureDerivedVector(shaderDefaults, vector.values))
            continue;
        FastPropertyName name;
        name.index = id;
        ColorRGBAf color;
        color.r = vector.values[0];
        color.g = vector.values[1];
        color.b = vector.values[2];
        color.a = vector.values[3];
        added |= m_Colors.emplace(name, color).second;
    }
    for (const auto& [id, entry] : shaderDefaults.GetTexEnvs())
    {
        FastPropertyName name;
        name.index = id;
        const float* matrix = entry.texEnv->GetMatrix();
        DarevTexEnv saved;
        // Elements 0 and 5 are the diagonal scale and 12 and 13 the translation: tiling (2, 3)
        // with offset (0.5, 0) is read from 2, 3, 0.5 and 0. The texture reference stays null, as
        // only the placement is copied.
        saved.m_Scale = {matrix[0], matrix[5]};
        saved.m_Offset = {matrix[12], matrix[13]};
        added |= m_TexEnvs.emplace(name, saved).second;
    }
    return added;
}

void DarevPropertySheet::AssignDefinedPropertiesTo(ShaderLab::PropertySheet& sheet) const
{
    for (const auto& [id, value] : sheet.GetFloats())
    {
        FastPropertyName name;
        name.index = id;
        auto saved = m_Floats.find(name);
        if (saved != m_Floats.end())
            sheet.SetFloat(id, saved->second);
    }
    const bool linear = GetActiveColorSpace() == kLinearColorSpace;
    // The ids are gathered first so that the setter does not run while the sheet's own container
    // is being iterated.
    std::vector<int> vectorIds;
    for (const auto& [id, vector] : sheet.GetVectors())
        vectorIds.push_back(id);
    for (int id : vectorIds)
    {
        FastPropertyName name;
        name.index = id;
        auto saved = m_Colors.find(name);
        if (saved == m_Colors.end())
            continue;
        ColorRGBAf color = saved->second;
        // Plain vectors pass through unchanged, and alpha is never converted. In linear space a
        // saved red of 0.5 arrives as about 0.214.
        if (linear && sheet.IsColorProperty(id))
        {
            color.r = GammaToLinearSpace(color.r);
            color.g = GammaToLinearSpace(color.g);
            color.b = GammaToLinearSpace(color.b);
        }
        sheet.SetVectorComponents(id, color.r, color.g, color.b, color.a);
    }
    std::vector<int> slotIds;
    for (const auto& [id, entry] : sheet.GetTexEnvs())
        slotIds.push_back(id);
    for (int id : slotIds)
    {
        FastPropertyName name;
        name.index = id;
        auto saved = m_TexEnvs.find(name);
        if (saved == m_TexEnvs.end())
            continue;
        const DarevTexEnv& slot = saved->second;
        sheet.SetTextureWithPlacement(id, ResolveSavedTexture(slot.m_Texture), slot.m_Scale.x, slot.m_Scale.y,
                                      slot.m_Offset.x, slot.m_Offset.y);
    }
}

void DarevPropertySheet::AddMissingFrom(const DarevPropertySheet& other)
{
    // insert skips ids already present, so a texture slot is taken over whole or not at all, never
    // merged field by field.
    m_TexEnvs.insert(other.m_TexEnvs.begin(), other.m_TexEnvs.end());
    m_Floats.insert(other.m_Floats.begin(), other.m_Floats.end());
    m_Colors.insert(other.m_Colors.begin(), other.m_Colors.end());
}

TexEnvTexture* ResolveSavedTexture(const PPtr<SavedTextureClass>& reference)
{
    if (reference.IsNull())
        return nullptr;
    // The cast also yields null when the id resolves to an object that is not a TexEnvTexture.
    return dynamic_cast<TexEnvTexture*>(InstanceIDToObject(reference.GetInstanceID()));
}
