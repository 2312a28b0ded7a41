/*
 * Stores one sheet's property values and answers lookups that may fall through from a sheet to the
 * global sheet and on to shared defaults. Values sit in maps whose nodes stay put, so lookups hand
 * out raw pointers; changes that could stale such a pointer or its result bump the layout epoch,
 * while overwriting a value in place does not. Float arrays share one growing store and are
 * addressed by offset. A texture slot also feeds two derived vectors, its "_ST" and "_TexelSize",
 * which the texture setters write after changing the slot. InitShaderLab makes the global sheet
 * and the default slots that lookups end at, and CleanupShaderLab takes them down.
 */
#include "Runtime/shaders/PropertySheet.h"

#include <cstring>
#include <string>

#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/shaders/FastPropertyName.h"
#include "Runtime/shaders/ShaderKeywords.h"
#include "Runtime/shaders/ShaderPlatforms.h"
#include "Runtime/shaders/ShaderTags.h"
#include "Runtime/shaders/TexEnvTexture.h"

namespace
{
const float kDefaultSheetValues[16] = {};
// Fallback for float arrays. It holds 16 floats, which is why a default result is never reported
// as longer than 16.
const float kIdentitySheetMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const uint64_t kDefaultSheetHandle = 0;
const float kDefaultScaleOffset[4] = {1, 1, 0, 0};
const float kDefaultTexelSize[4] = {1, 1, 1, 1};

// Null until InitShaderLab and again after CleanupShaderLab; the lookups test for null and go on
// without it.
ShaderLab::PropertySheet* gGlobalPropertySheet = nullptr;
TexEnv* gDefaultTexEnvs = nullptr;
// The largest int, so by default no sub-shader lies above the limit.
int gGlobalMaximumLOD = 0x7FFFFFFF;

// Zero for ordinary ids. An id of -1 has every bit set and would pass for a built-in one, so
// callers rule it out before asking.
uint32_t SheetPropertyKind(int id)
{
    return static_cast<uint32_t>(id) & kPropertyKindMask;
}

int SheetPropertyIndex(int id)
{
    return static_cast<int>(static_cast<uint32_t>(id) & kPropertyIndexMask);
}

// Null while there is no device; float, vector and matrix lookups of built-in ids then give a
// default and report NotFound.
BuiltinParamValues* SheetBuiltinValues()
{
    return IsGfxDeviceCreated() ? &GetGfxDevice().GetBuiltinParamValues() : nullptr;
}

// Usable: holds a device texture; and of the asked dimension unless "any" is asked.
bool AcceptsTexEnv(const TexEnv* slot, int dimension)
{
    return slot != nullptr && slot->IsUsable() && (dimension == kTexDimAny || slot->GetDimension() == dimension);
}

const TexEnv* BuiltinTexEnv(int id)
{
    BuiltinParamValues* builtins = SheetBuiltinValues();
    return builtins != nullptr ? &builtins->textures[SheetPropertyIndex(id)] : nullptr;
}

// The sheet's array when it has requestedCount floats, or more than 16 are asked.
bool TakeFloatArray(const ShaderLab::PropertySheet::FloatArrayEntry* entry, int requestedCount)
{
    // Asked for 16, an array of 12 is refused; asked for 32, one of 20 is taken and the caller is
    // told 20. Asked for 4, an array of 16 is taken and cut to 4.
    return entry != nullptr && (requestedCount > 16 || static_cast<int>(entry->count) >= requestedCount);
}
} // namespace

namespace ShaderLab
{
PropertySheet::PropertySheet(MemLabel arrayLabel) : m_ArrayStore(arrayLabel) {}

// The slot map is missing from the list on purpose: its entries hold pointers to slots and vectors
// of the source, so the body builds new ones. Array offsets stay right because the whole store is
// copied with them. The owner is not copied and starts as null.
PropertySheet::PropertySheet(const PropertySheet& source)
    : ThreadSharedObject(),
      m_Floats(source.m_Floats),
      m_Vectors(source.m_Vectors),
      m_FloatArrays(source.m_FloatArrays),
      m_ArrayStore(source.m_ArrayStore),
      m_ColorIds(source.m_ColorIds),
      m_Handles(source.m_Handles)
{
    for (const auto& [id, sourceEntry] : source.m_TexEnvs)
    {
        TexEnvEntry entry;
        entry.texEnv = new TexEnv(*sourceEntry.texEnv);
        entry.texEnv->SetOwnerSheet(this);
        TexEnvEntry& inserted = *m_TexEnvs.Insert(id, entry).first;
        // The vectors are already copied, so linking normally finds the copy's own "_ST" and
        // "_TexelSize". The values are still carried over for the case where the two sheets link
        // to different places, such as one made before the device existed.
        LinkTextureVectors(id, inserted);
        if (sourceEntry.scaleOffsetValue != nullptr && inserted.scaleOffsetValue != nullptr)
            std::memcpy(inserted.scaleOffsetValue, sourceEntry.scaleOffsetValue, sizeof(float) * 4);
        if (sourceEntry.texelSizeValue != nullptr && inserted.texelSizeValue != nullptr)
            std::memcpy(inserted.texelSizeValue, sourceEntry.texelSizeValue, sizeof(float) * 4);
    }
}

PropertySheet::~PropertySheet()
{
    // The map destroys only its entries, not the slots they point to, so the slots are deleted by
    // hand here.
    DeleteTexEnvs();
}

void PropertySheet::DeleteTexEnvs()
{
    for (auto& [id, entry] : m_TexEnvs)
        delete entry.texEnv; // leaves its texture's user list
    m_TexEnvs.Clear();
}

void PropertySheet::Clear()
{
    // Slots go first because their entries point into the vectors cleared below. The array entries
    // and the store must be emptied together, since the entries are offsets into it. The owner
    // stays set.
    DeleteTexEnvs();
    m_Floats.Clear();
    m_Vectors.Clear();
    m_FloatArrays.Clear();
    m_ArrayStore.clear();
    m_ColorIds.clear();
    m_Handles.Clear();
}

void PropertySheet::SetVector(int id, const float values[4])
{
    // A new id bumps the epoch through Insert. Overwriting an existing one does not need to: kept
    // pointers still point here and read the new numbers.
    std::memcpy(m_Vectors[id].values, values, sizeof(float) * 4);
}

void PropertySheet::SetVectorComponents(int id, float x, float y, float z, float w)
{
    float* values = m_Vectors[id].values;
    values[0] = x;
    values[1] = y;
    values[2] = z;
    values[3] = w;
}

void PropertySheet::SetVectorComponent(int id, int component, float value)
{
    // A component outside 0 to 3 is ignored and inserts nothing. A vector created here starts at
    // zero, so setting component 2 to 5 on an absent id gives (0, 0, 5, 0).
    if (component >= 0 && component < 4)
        m_Vectors[id].values[component] = value;
}

// Growing may move the whole store, which stales every pointer into it, not just those of one
// array. That is why entries keep offsets, and why the caller must have bumped the epoch whenever
// it appends. The new floats are uninitialized until written.
float* PropertySheet::AppendArrayStore(int count)
{
    const size_t offset = m_ArrayStore.size();
    m_ArrayStore.resize_uninitialized(offset + static_cast<size_t>(count));
    return m_ArrayStore.data() + offset;
}

void PropertySheet::SetFloatArray(int id, int count, const float* values)
{
    // A negative count changes nothing. A count of zero still makes or keeps an entry, and values
    // is then not read.
    if (count < 0)
        return;
    auto [entry, inserted] = m_FloatArrays.Insert(id, FloatArrayEntry{0, 0});
    // An insertion was already noted by Insert. A shorter array counts as a change too, because a
    // lookup may now refuse it or report fewer floats.
    if (!inserted && static_cast<int>(entry->count) != count)
        NotePropertyLayoutChanged();
    // The count is the only record of the room an entry has. An array of 16 set to 4 stays in
    // place, but setting it to 16 again appends 16 new floats, since the entry now says 4.
    if (inserted || static_cast<int>(entry->count) < count)
    {
        // The old place is abandoned until the sheet goes: arrays never move while they fit.
        entry->offset = static_cast<uint32_t>(m_ArrayStore.size());
        AppendArrayStore(count);
    }
    entry->count = static_cast<uint32_t>(count);
    if (count != 0)
        std::memcpy(m_ArrayStore.data() + entry->offset, values, sizeof(float) * static_cast<size_t>(count));
}

PropertySheet::TexEnvEntry& PropertySheet::GetOrCreateTexEnv(int id)
{
    if (TexEnvEntry* existing = m_TexEnvs.Find(id))
        return *existing;
    TexEnvEntry entry;
    entry.texEnv = new TexEnv();
    entry.texEnv->SetOwnerSheet(this);
    TexEnvEntry& inserted = *m_TexEnvs.Insert(id, entry).first;
    // This must be asked before linking: linking creates a missing "_ST" vector, after which one
    // set by a caller could not be told from a fresh one.
    const bool hadScaleOffset = m_Vectors.Find(InternPropertyName((std::string(GetPropertyNameText(id)) + "_ST").c_str())) != nullptr;
    LinkTextureVectors(id, inserted);
    // A "_ST" vector set before the slot existed keeps its value: the new slot adopts it as its
    // tiling and offset, so that writing the vector from the slot later changes nothing.
    if (hadScaleOffset && inserted.scaleOffsetValue != nullptr)
    {
        const float* value = inserted.scaleOffsetValue;
        inserted.texEnv->SetScale(value[0], value[1]);
        inserted.texEnv->SetOffset(value[2], value[3]);
    }
    return inserted;
}

// Unlike GetOrCreateTexEnv, this takes no scale or offset from a "_ST" vector that is already
// there, and does not write the declared ones to it. The vector follows the slot from the next
// texture setter on.
PropertySheet::TexEnvEntry& PropertySheet::AddTexEnv(int id, const TexEnv& declared)
{
    if (TexEnvEntry* existing = m_TexEnvs.Find(id))
        return *existing;
    TexEnvEntry entry;
    entry.texEnv = new TexEnv(declared);
    entry.texEnv->SetOwnerSheet(this);
    TexEnvEntry& inserted = *m_TexEnvs.Insert(id, entry).first;
    LinkTextureVectors(id, inserted);
    return inserted;
}

void PropertySheet::LinkTextureVectors(int id, TexEnvEntry& entry)
{
    // One row per derived vector: the name suffix, the entry member to fill, and the value for a
    // vector that has to be created.
    struct DerivedVector
    {
        const char* suffix;
        float* TexEnvEntry::*reference;
        const float* initial;
    };
    const DerivedVector derived[] = {{"_ST", &TexEnvEntry::scaleOffsetValue, kDefaultScaleOffset},
                                     {"_TexelSize", &TexEnvEntry::texelSizeValue, kDefaultTexelSize}};
    for (const DerivedVector& vector : derived)
    {
        // An existing link is kept, so the setters can call this on each change at little cost.
        if (entry.*vector.reference != nullptr)
            continue;
        const std::string name = std::string(GetPropertyNameText(id)) + vector.suffix;
        int builtinIndex = 0;
        BuiltinParamValues* builtins = SheetBuiltinValues();
        if (builtins != nullptr && IsVectorBuiltinParam(name.c_str(), builtinIndex))
        {
            // When the derived name is a built-in vector, the link goes to the device's table, and
            // writes through it are seen by whatever reads that built-in, not just by this sheet.
            entry.*vector.reference = &builtins->GetVector(builtinIndex).x;
            continue;
        }
        Vector4 initial;
        std::memcpy(initial.values, vector.initial, sizeof(initial.values));
        // Insert leaves an existing vector's value alone; the initial one is used only for a new
        // entry. The pointer can be kept because map nodes do not move when others are added.
        entry.*vector.reference = m_Vectors.Insert(InternPropertyName(name.c_str()), initial).first->values;
    }
}

void PropertySheet::RewriteScaleOffset(const TexEnvEntry& entry)
{
    if (entry.scaleOffsetValue == nullptr)
        return;
    const TexEnv& slot = *entry.texEnv;
    // The shader sees the slot's scale times the texture's UV scale: a scale of 2 with a UV scale
    // of 0.5 gives 1. Offsets pass through unscaled. Run this after the slot has its new texture,
    // scale and offset, since it reads all of them back.
    entry.scaleOffsetValue[0] = slot.GetScaleX() * slot.GetTextureUVScaleX();
    entry.scaleOffsetValue[1] = slot.GetScaleY() * slot.GetTextureUVScaleY();
    entry.scaleOffsetValue[2] = slot.GetOffsetX();
    entry.scaleOffsetValue[3] = slot.GetOffsetY();
}

void PropertySheet::WriteTexelSize(const TexEnvEntry& entry, float x, float y, float z, float w)
{
    if (entry.texelSizeValue == nullptr)
        return;
    entry.texelSizeValue[0] = x;
    entry.texelSizeValue[1] = y;
    entry.texelSizeValue[2] = z;
    entry.texelSizeValue[3] = w;
}

namespace
{
// Only logs; the callers have already put the texture into the slot. They call it for non-null
// textures only, as the message reads the texture's dimension.
void ReportDimensionMismatch(const TexEnv& slot, const TexEnvTexture* texture, int id)
{
    if (slot.RefusesDimensionOf(texture))
        LogError(FormatString("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                              TextureDimensionName(texture->GetDimension()),
                              TextureDimensionName(slot.GetDeclaredDimension()), GetPropertyNameText(id)));
}
} // namespace

void PropertySheet::SetTexture(int id, TexEnvTexture* texture)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    LinkTextureVectors(id, entry);
    TexEnv& slot = *entry.texEnv;
    if (texture != nullptr)
    {
        // The check is skipped so that a mismatched texture is still assigned; the mismatch is
        // reported below.
        slot.SetTextureWithoutDimensionCheck(texture->GetTextureID(), texture->GetDimension(), texture,
                                             entry.scaleOffsetValue);
        // x and y hold the texel size, z and w the width and height, so a 256 by 128 texture ends
        // in 256, 128. Without a texture all four are 1.
        WriteTexelSize(entry, texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                       static_cast<float>(texture->GetGLWidth()), static_cast<float>(texture->GetGLHeight()));
        ReportDimensionMismatch(slot, texture, id);
    }
    else
    {
        slot.SetTextureWithoutDimensionCheck(0, kTexDimNone, nullptr, entry.scaleOffsetValue);
        WriteTexelSize(entry, 1, 1, 1, 1);
    }
    RewriteScaleOffset(entry);
}

void PropertySheet::SetTextureWithPlacement(int id, TexEnvTexture* texture, float scaleX, float scaleY,
                                            float offsetX, float offsetY)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    LinkTextureVectors(id, entry);
    TexEnv& slot = *entry.texEnv;
    if (texture != nullptr)
        slot.SetTextureWithoutDimensionCheck(texture->GetTextureID(), texture->GetDimension(), texture,
                                             entry.scaleOffsetValue);
    else
        slot.SetTextureWithoutDimensionCheck(0, kTexDimNone, nullptr, entry.scaleOffsetValue);
    // Placement is set before the rewrite, so "_ST" gets the new scale and offset together with
    // the new texture's UV scale.
    slot.SetOffset(offsetX, offsetY);
    slot.SetScale(scaleX, scaleY);
    RewriteScaleOffset(entry);
    if (texture != nullptr)
    {
        WriteTexelSize(entry, texture->GetTexelSizeX(), texture->GetTexelSizeY(),
                       static_cast<float>(texture->GetGLWidth()), static_cast<float>(texture->GetGLHeight()));
        ReportDimensionMismatch(slot, texture, id);
    }
    else
    {
        WriteTexelSize(entry, 1, 1, 1, 1);
    }
}

void PropertySheet::SetTextureID(int id, TextureID textureID, int width, int height, float texelWidth,
                                 float texelHeight, float uvScaleX, float uvScaleY)
{
    // No texture means the same as clearing the slot: the given sizes and UV scale are dropped.
    if (textureID == 0)
    {
        SetTexture(id, nullptr);
        return;
    }
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    LinkTextureVectors(id, entry);
    TexEnv& slot = *entry.texEnv;
    slot.SetTextureWithoutDimensionCheck(textureID, kTexDim2D, nullptr, entry.scaleOffsetValue);
    // There is no texture object to take a UV scale from, so the caller supplies it. It has to be
    // in the slot before RewriteScaleOffset multiplies by it.
    slot.SetTextureUVScale(uvScaleX, uvScaleY);
    WriteTexelSize(entry, texelWidth, texelHeight, static_cast<float>(width), static_cast<float>(height));
    RewriteScaleOffset(entry);
}

void PropertySheet::SetTextureOffset(int id, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    entry.texEnv->SetOffset(x, y);
    // Only the offset half of "_ST" is written; the scale half stays as it is.
    if (entry.scaleOffsetValue != nullptr)
    {
        entry.scaleOffsetValue[2] = entry.texEnv->GetOffsetX();
        entry.scaleOffsetValue[3] = entry.texEnv->GetOffsetY();
    }
}

void PropertySheet::SetTextureScale(int id, float x, float y)
{
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    entry.texEnv->SetScale(x, y);
    if (entry.scaleOffsetValue != nullptr)
    {
        entry.scaleOffsetValue[0] = entry.texEnv->GetTextureUVScaleX() * entry.texEnv->GetScaleX();
        entry.scaleOffsetValue[1] = entry.texEnv->GetTextureUVScaleY() * entry.texEnv->GetScaleY();
    }
}

void PropertySheet::SetTextureScaleOffsetComponent(int id, int index, float value)
{
    if (index < 0 || index > 3)
        return;
    TexEnvEntry& entry = GetOrCreateTexEnv(id);
    entry.texEnv->SetScaleOffsetComponent(index, value);
    if (entry.scaleOffsetValue != nullptr)
    {
        // The slot keeps the plain value and the vector gets the scaled one: index 0 with value 2
        // and a UV scale of 0.5 stores 2 in the slot and 1 in "_ST". Indexes 2 and 3 are offsets
        // and are not scaled.
        const float scale = index == 0 ? entry.texEnv->GetTextureUVScaleX()
                            : index == 1 ? entry.texEnv->GetTextureUVScaleY()
                                         : 1.0f;
        entry.scaleOffsetValue[index] = value * scale;
    }
}

TexEnv* PropertySheet::GetTexEnv(int id) const
{
    const TexEnvEntry* entry = m_TexEnvs.Find(id);
    return entry != nullptr ? entry->texEnv : nullptr;
}

// Never null: an absent id gives a shared zero, which looks the same as a stored zero. Use
// HasProperty or FindFloatSource where the difference matters.
const float* PropertySheet::GetFloatPtr(int id) const
{
    const float* value = m_Floats.Find(id);
    return value != nullptr ? value : kDefaultSheetValues;
}

const float* PropertySheet::GetVectorPtr(int id) const
{
    const Vector4* value = m_Vectors.Find(id);
    return value != nullptr ? value->values : kDefaultSheetValues;
}

const uint64_t* PropertySheet::GetHandlePtr(int id) const
{
    const uint64_t* value = m_Handles.Find(id);
    return value != nullptr ? value : &kDefaultSheetHandle;
}

// Unlike the other pointer getters, this gives null and a count of 0 for an absent id. The pointer
// goes stale when any array of the sheet is appended.
const float* PropertySheet::GetFloatArray(int id, int& outCount) const
{
    const FloatArrayEntry* entry = m_FloatArrays.Find(id);
    if (entry == nullptr)
    {
        outCount = 0;
        return nullptr;
    }
    outCount = static_cast<int>(entry->count);
    return m_ArrayStore.data() + entry->offset;
}

bool PropertySheet::HasProperty(int id) const
{
    return m_Floats.Find(id) != nullptr || m_Vectors.Find(id) != nullptr || m_FloatArrays.Find(id) != nullptr ||
           m_TexEnvs.Find(id) != nullptr || m_Handles.Find(id) != nullptr;
}

int PropertySheet::GetMemoryUsage() const
{
    return static_cast<int>(344 + 8 * (m_Floats.size() + m_ColorIds.size()) + 20 * m_Vectors.size() +
                            12 * (m_FloatArrays.size() + m_Handles.size()) + m_ArrayStore.size() +
                            28 * m_TexEnvs.size());
}

PropertyLookup PropertySheet::FindFloatSource(const PropertySheet* sheet, int id)
{
    // Tested first because -1 would otherwise read as a built-in id.
    if (id == -1)
        return {kDefaultSheetValues, kPropertySourceNoId};
    if (SheetPropertyKind(id) != 0)
    {
        // Built-in ids never reach the sheets. A built-in float is the x of its built-in vector.
        if (BuiltinParamValues* builtins = SheetBuiltinValues())
            return {&builtins->GetVector(SheetPropertyIndex(id)).x, kPropertySourceBuiltin};
        return {kDefaultSheetValues, kPropertySourceNotFound};
    }
    if (sheet != nullptr)
    {
        if (const float* value = sheet->m_Floats.Find(id))
            return {value, kPropertySourceSheet};
    }
    const PropertySheet* global = gGlobalPropertySheet;
    // When asked from the global sheet itself, a second search is pointless, and the value found
    // above is reported as Sheet, not Global.
    if (global != nullptr && global != sheet)
    {
        if (const float* value = global->m_Floats.Find(id))
            return {value, kPropertySourceGlobal};
    }
    return {kDefaultSheetValues, kPropertySourceNotFound};
}

// Same order as FindFloatSource; the shared default is long enough to be read as four zeros.
PropertyLookup PropertySheet::FindVectorSource(const PropertySheet* sheet, int id)
{
    if (id == -1)
        return {kDefaultSheetValues, kPropertySourceNoId};
    if (SheetPropertyKind(id) != 0)
    {
        if (BuiltinParamValues* builtins = SheetBuiltinValues())
            return {&builtins->GetVector(SheetPropertyIndex(id)).x, kPropertySourceBuiltin};
        return {kDefaultSheetValues, kPropertySourceNotFound};
    }
    if (sheet != nullptr)
    {
        if (const Vector4* value = sheet->m_Vectors.Find(id))
            return {value->values, kPropertySourceSheet};
    }
    const PropertySheet* global = gGlobalPropertySheet;
    if (global != nullptr && global != sheet)
    {
        if (const Vector4* value = global->m_Vectors.Find(id))
            return {value->values, kPropertySourceGlobal};
    }
    return {kDefaultSheetValues, kPropertySourceNotFound};
}

FloatArrayLookup PropertySheet::FindFloatArraySource(const PropertySheet* sheet, int id, int requestedCount)
{
    // Limits the default and built-in results to one matrix: 4 asked gives 4, 64 asked gives 16.
    const int defaultCount = std::min(requestedCount, 16);
    if (id == -1)
        return {kIdentitySheetMatrix, defaultCount, kPropertySourceNoId};
    // Only matrix ids are settled here; ids of other kinds go on to the sheets.
    if (SheetPropertyKind(id) == kPropertyIsBuiltinMatrix)
    {
        if (BuiltinParamValues* builtins = SheetBuiltinValues())
            return {builtins->GetMatrix(SheetPropertyIndex(id)), defaultCount, kPropertySourceBuiltin};
        return {kIdentitySheetMatrix, defaultCount, kPropertySourceNotFound};
    }
    if (sheet != nullptr)
    {
        const FloatArrayEntry* entry = sheet->m_FloatArrays.Find(id);
        // A refused array does not end the search: with 16 asked, 12 in this sheet and 16 in the
        // global one, the global array is returned.
        if (TakeFloatArray(entry, requestedCount))
            return {sheet->m_ArrayStore.data() + entry->offset,
                    std::min(static_cast<int>(entry->count), requestedCount), kPropertySourceSheet};
    }
    const PropertySheet* global = gGlobalPropertySheet;
    if (global != nullptr && global != sheet)
    {
        const FloatArrayEntry* entry = global->m_FloatArrays.Find(id);
        if (TakeFloatArray(entry, requestedCount))
            return {global->m_ArrayStore.data() + entry->offset,
                    std::min(static_cast<int>(entry->count), requestedCount), kPropertySourceGlobal};
    }
    return {kIdentitySheetMatrix, defaultCount, kPropertySourceNotFound};
}

const float* PropertySheet::FindFloatArraySource(const PropertySheet* sheet, int id, int requestedCount,
                                                 int& outCount, PropertySource& outSource)
{
    const FloatArrayLookup found = FindFloatArraySource(sheet, id, requestedCount);
    outCount = found.count;
    outSource = found.source;
    return found.values;
}

const uint64_t* PropertySheet::FindHandleSource(const PropertySheet* sheet, int id, PropertySource* outSource)
{
    PropertySource source = kPropertySourceNoId;
    const uint64_t* handle = &kDefaultSheetHandle;
    if (id != -1)
    {
        source = kPropertySourceNotFound;
        const PropertySheet* global = gGlobalPropertySheet;
        const uint64_t* own = sheet != nullptr ? sheet->m_Handles.Find(id) : nullptr;
        const uint64_t* shared = global != nullptr && global != sheet ? global->m_Handles.Find(id) : nullptr;
        // A stored zero handle counts as unset, so it does not hide a non-zero one in the global
        // sheet.
        if (own != nullptr && *own != 0)
        {
            handle = own;
            source = kPropertySourceSheet;
        }
        else if (shared != nullptr && *shared != 0)
        {
            handle = shared;
            source = kPropertySourceGlobal;
        }
    }
    if (outSource != nullptr)
        *outSource = source;
    return handle;
}

const TexEnv* PropertySheet::FindTexEnv(const PropertySheet* sheet, int id, int dimension, PropertySource* outSource)
{
    PropertySource source = kPropertySourceNotFound;
    const TexEnv* found = nullptr;
    const PropertySheet* global = gGlobalPropertySheet;
    // Unlike floats and vectors, a built-in id whose slot is missing, unusable or of another
    // dimension is not final: the search goes on through the sheets under the same id.
    if (id == -1)
        source = kPropertySourceNoId;
    else if (SheetPropertyKind(id) == kPropertyIsBuiltinTexEnv && AcceptsTexEnv(BuiltinTexEnv(id), dimension))
    {
        found = BuiltinTexEnv(id);
        source = kPropertySourceBuiltin;
    }
    if (found == nullptr && id != -1)
    {
        const TexEnv* own = sheet != nullptr ? sheet->GetTexEnv(id) : nullptr;
        if (AcceptsTexEnv(own, dimension))
        {
            found = own;
            source = kPropertySourceSheet;
        }
        else if (own != nullptr && own->GetDefaultTexture() != -1)
        {
            const int fallback = own->GetDefaultTexture();
            const bool builtin = SheetPropertyKind(fallback) == kPropertyIsBuiltinTexEnv;
            const TexEnv* slot = builtin ? BuiltinTexEnv(fallback)
                                 : global != nullptr ? global->GetTexEnv(fallback)
                                                     : nullptr;
            if (AcceptsTexEnv(slot, dimension))
            {
                found = slot;
                source = builtin ? kPropertySourceBuiltin : kPropertySourceGlobal;
            }
        }
        // Last try before the default: the global slot of the same id, so a slot's own default
        // texture wins over it.
        if (found == nullptr && global != nullptr && global != sheet)
        {
            const TexEnv* shared = global->GetTexEnv(id);
            if (AcceptsTexEnv(shared, dimension))
            {
                found = shared;
                source = kPropertySourceGlobal;
            }
        }
    }
    if (found == nullptr)
    {
        // The default slot is returned without a usability test, and is null when the default
        // slots do not exist or the dimension is out of range.
        found = GetDefaultTexEnv(dimension);
        source = id == -1 ? kPropertySourceNoId : kPropertySourceNotFound;
    }
    if (outSource != nullptr)
        *outSource = source;
    return found;
}

TexEnvInfo PropertySheet::GetTexEnvInfo(const PropertySheet* sheet, int id)
{
    const TexEnv* slot = nullptr;
    if (id != -1 && SheetPropertyKind(id) == kPropertyIsBuiltinTexEnv)
        slot = BuiltinTexEnv(id);
    else if (id != -1)
    {
        // The first slot that exists decides, with or without a usable texture, so the answer can
        // describe a different slot from the one FindTexEnv binds.
        slot = sheet != nullptr ? sheet->GetTexEnv(id) : nullptr;
        if (slot == nullptr && gGlobalPropertySheet != nullptr)
            slot = gGlobalPropertySheet->GetTexEnv(id);
    }
    if (slot == nullptr)
        return {-1, -1};
    return {slot->GetDimension(), slot->GetTexGen()};
}

void InitShaderLab()
{
    // Makes repeated calls harmless; the maximum LOD is reset only when the global sheet is really
    // being made.
    if (gGlobalPropertySheet != nullptr)
        return;
    // Lookups resolved earlier ended without a global sheet or default slots and must be made
    // again.
    NotePropertyLayoutChanged();
    gGlobalMaximumLOD = 0x7FFFFFFF;
    gGlobalPropertySheet = new PropertySheet();
    gDefaultTexEnvs = new TexEnv[kTexDimCount];
    for (int dimension = 0; dimension < kTexDimCount; ++dimension)
    {
        gDefaultTexEnvs[dimension].SetDeclaredDimension(dimension);
        gDefaultTexEnvs[dimension].SetTexture(0, dimension, nullptr, nullptr);
    }
}

void CleanupShaderLab()
{
    // The global sheet's maps note their own end, but nothing else here does so for the default
    // slots, to which kept lookups may point.
    NotePropertyLayoutChanged();
    if (gGlobalPropertySheet != nullptr)
    {
        gGlobalPropertySheet->Release();
        // Nulling the pointer makes lookups skip the global sheet and lets InitShaderLab run again
        // later.
        gGlobalPropertySheet = nullptr;
    }
    delete[] gDefaultTexEnvs; // each leaves its texture's user list
    gDefaultTexEnvs = nullptr;
    CleanupFastPropertyNames();
    CleanupShaderTables();
    CleanupShaderKeywords();
    // Messages after the shut-down name no shader; the parser's state stack is already
    // freed at the end of every parse.
    CurrentShaderName.clear();
}

// Also makes a new global sheet when called after CleanupShaderLab; use
// GetGlobalPropertySheetIfExists where that is unwanted.
PropertySheet& GetGlobalPropertySheet()
{
    if (gGlobalPropertySheet == nullptr)
        InitShaderLab();
    return *gGlobalPropertySheet;
}

PropertySheet* GetGlobalPropertySheetIfExists()
{
    return gGlobalPropertySheet;
}

const TexEnv* GetDefaultTexEnv(int dimension)
{
    if (gDefaultTexEnvs == nullptr || dimension < 0 || dimension >= kTexDimCount)
        return nullptr;
    return &gDefaultTexEnvs[dimension];
}

int GetGlobalMaximumLOD()
{
    return gGlobalMaximumLOD;
}

// A limit set before the first InitShaderLab is lost, because that call resets it.
void SetGlobalMaximumLOD(int lod)
{
    gGlobalMaximumLOD = lod;
}
} // namespace ShaderLab
