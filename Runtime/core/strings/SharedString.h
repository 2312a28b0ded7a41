// SharedString: a name held in one word, either a pointer to a string of the common-string
// table (nothing owned) or, tagged with bit 0, a counted heap copy shared by every holder.
// CommonStringTable: the engine-wide table of strings so common that holders share the
// table's copy ("" first, then "TextMesh"); made at start-up, only read afterwards.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Runtime/core/memory/MemLabel.h"

class CommonStringTable
{
public:
    CommonStringTable();
    ~CommonStringTable();
    CommonStringTable(const CommonStringTable&) = delete;
    CommonStringTable& operator=(const CommonStringTable&) = delete;

    // The entry equal to the text (entries compared in order), or null.
    const char* Find(const char* text) const;
    const char* GetEmptyString() const { return m_Strings[0]; }
    // Appends an owned copy.
    void Add(const char* text);
    size_t GetCount() const { return m_Strings.size(); }

private:
    std::vector<char*> m_Strings;
};

void CreateCommonStringTable();
void DestroyCommonStringTable();
// Null outside start-up and shut-down.
CommonStringTable* GetCommonStringTable();

class SharedString
{
public:
    SharedString();
    SharedString(const SharedString& other);
    ~SharedString() { Release(); }
    SharedString& operator=(const SharedString& other);

    // A table string is shared as it is; anything else becomes a heap copy counted from 1.
    void Assign(const char* text, MemLabel label);
    void SetEmpty();
    void Release();

    const char* c_str() const;
    bool IsHeapCopy() const { return (m_Word & 1u) != 0; }
    // Holders of a heap copy; 0 for a table string.
    uint32_t GetHolderCount() const;

private:
    uintptr_t m_Word;
};
