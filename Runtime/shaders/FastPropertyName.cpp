/*
 * Interns property names into integer ids and turns ids or hashes back into text.
 * InternPropertyName builds the table on first use and computes an id only for a text it has not
 * seen. Built-in parameters get their device index combined with kind bits, while other names take
 * the next counter value. Finding a text uses the table's ordering, but searches by ordinary id or
 * by hash walk all of it.
 */
#include "Runtime/shaders/FastPropertyName.h"

#include <cstring>
#include <map>

#include "Runtime/core/sync/Mutex.h"
#include "Runtime/gfxdevice/BuiltinShaderParams.h"

namespace
{
struct PropertyNameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// Keys are private copies owned by the table.
using PropertyNameTable = std::map<const char*, int32_t, PropertyNameLess>;

PropertyNameTable* gPropertyNameTable = nullptr;
// Survives cleanup: after ids 0 to 39 have been handed out, the next new ordinary name gets 40
// even if the table was freed in between.
int32_t gNextOrdinaryPropertyId = 0;

// Materials intern their saved names on the loading thread while scripts and shader parsing
// intern on the main thread, so the table and the counter change under this lock. Draws pass
// ids and never take it.
Mutex& PropertyNameTableMutex()
{
    static Mutex mutex;
    return mutex;
}

const char* const kNonInitPropertyName = "<noninit>";

// Call with the table lock held, since it advances the counter.
int32_t ComputeNewPropertyId(const char* name)
{
    int index = 0;
    if (IsVectorBuiltinParam(name, index))
        return static_cast<int32_t>(static_cast<uint32_t>(index) | kPropertyIsBuiltinVector);
    if (IsMatrixBuiltinParam(name, index))
        return static_cast<int32_t>(static_cast<uint32_t>(index) | kPropertyIsBuiltinMatrix);
    if (IsTexEnvBuiltinParam(name, index))
        return static_cast<int32_t>(static_cast<uint32_t>(index) | kPropertyIsBuiltinTexEnv);
    return gNextOrdinaryPropertyId++;
}
} // namespace

int32_t InternPropertyName(const char* name)
{
    ScopedLock<Mutex> lock(PropertyNameTableMutex());
    if (gPropertyNameTable == nullptr)
    {
        // Must come before the first ComputeNewPropertyId, which consults the built-in names.
        InitializeBuiltinShaderParamNames();
        gPropertyNameTable = new PropertyNameTable();
    }
    auto found = gPropertyNameTable->find(name);
    if (found != gPropertyNameTable->end())
        return found->second;
    const int32_t id = ComputeNewPropertyId(name);
    // The caller's text may be short-lived, such as the local string FastPropertyName is read
    // through, so the table keeps its own copy with the terminator.
    const size_t length = std::strlen(name);
    char* copy = new char[length + 1];
    std::memcpy(copy, name, length + 1);
    gPropertyNameTable->emplace(copy, id);
    return id;
}

const char* GetPropertyNameText(int32_t id)
{
    // Tested first because -1 has both top bits set and would otherwise be taken for a built-in
    // id.
    if (id == -1)
        return kNonInitPropertyName;
    const uint32_t kind = static_cast<uint32_t>(id) & kPropertyKindMask;
    const int index = static_cast<int>(static_cast<uint32_t>(id) & kPropertyIndexMask);
    // A built-in kind with an index past its table is no name at all.
    const char* builtin = nullptr;
    if (kind == kPropertyIsBuiltinTexEnv)
        builtin = GetBuiltinTexEnvParamName(index);
    else if (kind == kPropertyIsBuiltinMatrix)
        builtin = GetBuiltinMatrixParamName(index);
    else if (kind == kPropertyIsBuiltinVector)
        builtin = GetBuiltinVectorParamName(index);
    if (kind != 0)
        return builtin != nullptr ? builtin : kNonInitPropertyName;
    ScopedLock<Mutex> lock(PropertyNameTableMutex());
    if (gPropertyNameTable != nullptr)
    {
        for (const auto& [text, entryId] : *gPropertyNameTable)
        {
            // The pointer is the table's own copy and dangles after CleanupFastPropertyNames.
            if (entryId == id)
                return text;
        }
    }
    return kNonInitPropertyName;
}

void FastPropertyName::Init(const char* name)
{
    index = InternPropertyName(name);
}

const char* FastPropertyName::GetName() const
{
    return GetPropertyNameText(index);
}

uint32_t ComputePropertyNameHash(const char* name)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(name); *p != 0; ++p)
    {
        crc ^= *p;
        // Shifts out one bit per round; the subtraction gives an all-ones mask when the low bit is
        // set, so the polynomial is applied only then. For "a" the full CRC is 0xE8B7BE43 and the
        // result 0x08B7BE43.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc & 0x0FFFFFFFu;
}

int32_t FindPropertyIDByNameHash(uint32_t hash)
{
    int32_t result = -1;
    ScopedLock<Mutex> lock(PropertyNameTableMutex());
    if (gPropertyNameTable == nullptr)
        return result;
    for (const auto& [text, id] : *gPropertyNameTable)
    {
        // No early exit: on a collision the later name replaces the earlier match.
        if (ComputePropertyNameHash(text) == hash)
            result = id;
    }
    return result;
}

void CleanupFastPropertyNames()
{
    ScopedLock<Mutex> lock(PropertyNameTableMutex());
    if (gPropertyNameTable != nullptr)
    {
        // The map still holds these keys after they are freed, so nothing may search it before it
        // is deleted.
        for (const auto& entry : *gPropertyNameTable)
            delete[] entry.first;
        delete gPropertyNameTable;
        gPropertyNameTable = nullptr;
    }
    CleanupBuiltinShaderParamNames();
}
