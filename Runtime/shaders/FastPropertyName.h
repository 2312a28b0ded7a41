// Shader property names as integer ids: a text is interned once and compared by id
// afterwards. The top two bits of an id mark the device's built-in vectors, matrices
// and textures; other ids count up in order of interning and are never reused.
#pragma once

#include <cstdint>

struct FastPropertyName
{
    int32_t index = -1;

    FastPropertyName() = default;
    explicit FastPropertyName(const char* name) { Init(name); }

    void Init(const char* name);
    const char* GetName() const;
    bool IsBuiltin() const { return index != -1 && (static_cast<uint32_t>(index) & 0xC0000000u) != 0; }
    bool operator==(const FastPropertyName& other) const { return index == other.index; }
    // By id, as maps of saved properties order their entries.
    bool operator<(const FastPropertyName& other) const { return index < other.index; }
};

// Interns name and answers its id.
int32_t InternPropertyName(const char* name);
// The text of an id; "<noninit>" for -1 and for ids nobody handed out.
const char* GetPropertyNameText(int32_t id);

// Low 28 bits of the standard CRC-32 of the text.
uint32_t ComputePropertyNameHash(const char* name);
// The id of the entry (last in name order) whose text hashes to hash; -1 when none.
int32_t FindPropertyIDByNameHash(uint32_t hash);

// Frees the name table and the built-in name tables; the ordinary-id counter keeps counting.
void CleanupFastPropertyNames();
