#include "Runtime/core/strings/SharedString.h"

#include <atomic>
#include <cstring>
#include <new>

#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/process/StaticInitializers.h"

namespace
{
CommonStringTable* gCommonStringTable = nullptr;

// Ahead of a heap copy's characters: its holders and the label it was allocated with. The count
// has its own 32 bits so that many holders never spill into the label.
struct SharedStringHeader
{
    std::atomic<uint32_t> holders;
    MemLabel label;
};
static_assert(sizeof(SharedStringHeader) == 8, "the characters follow at an even address");

SharedStringHeader* HeaderOf(uintptr_t word)
{
    return reinterpret_cast<SharedStringHeader*>(word - 1 - sizeof(SharedStringHeader));
}

// Before the table exists (or after it went) a holder still needs a valid empty text. Its
// address is stored untagged, so it must be even: bit 0 marks a heap copy.
alignas(2) const char kEmptySharedString[2] = "";

char* CopyText(const char* text, MemLabel label)
{
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(AllocateWithLabel(length + 1, 16, label, 0, __FILE__, __LINE__));
    std::memcpy(copy, text, length + 1);
    return copy;
}

const bool gCommonStringTableHooks = [] {
    RegisterStaticInitAndCleanup(&CreateCommonStringTable, &DestroyCommonStringTable, 0);
    return true;
}();
}

CommonStringTable::CommonStringTable()
{
    Add("");
    Add("TextMesh");
}

CommonStringTable::~CommonStringTable()
{
    for (char* text : m_Strings)
        FreeWithLabel(text, kMemString);
}

const char* CommonStringTable::Find(const char* text) const
{
    for (char* entry : m_Strings)
    {
        if (std::strcmp(entry, text) == 0)
            return entry;
    }
    return nullptr;
}

void CommonStringTable::Add(const char* text)
{
    m_Strings.push_back(CopyText(text, kMemString));
}

void CreateCommonStringTable()
{
    if (gCommonStringTable == nullptr)
        gCommonStringTable = new CommonStringTable();
}

void DestroyCommonStringTable()
{
    delete gCommonStringTable;
    gCommonStringTable = nullptr;
}

CommonStringTable* GetCommonStringTable()
{
    return gCommonStringTable;
}

SharedString::SharedString() : m_Word(0)
{
    SetEmpty();
}

SharedString::SharedString(const SharedString& other) : m_Word(0)
{
    *this = other;
}

SharedString& SharedString::operator=(const SharedString& other)
{
    if (this == &other)
        return *this;
    const uintptr_t word = other.m_Word;
    // Counted before the release so that assigning a string to one of its own holders keeps it.
    if ((word & 1u) != 0)
        HeaderOf(word)->holders.fetch_add(1, std::memory_order_relaxed);
    Release();
    m_Word = word;
    return *this;
}

void SharedString::Assign(const char* text, MemLabel label)
{
    Release();
    const CommonStringTable* table = GetCommonStringTable();
    if (const char* common = table != nullptr ? table->Find(text) : nullptr)
    {
        m_Word = reinterpret_cast<uintptr_t>(common);
        return;
    }
    const size_t length = std::strlen(text);
    void* block = AllocateWithLabel(sizeof(SharedStringHeader) + length + 1, 16, label, 0, __FILE__, __LINE__);
    SharedStringHeader* header = new (block) SharedStringHeader{{1}, label};
    char* characters = reinterpret_cast<char*>(header + 1);
    std::memcpy(characters, text, length + 1);
    m_Word = reinterpret_cast<uintptr_t>(characters) | 1u;
}

void SharedString::SetEmpty()
{
    Release();
    const CommonStringTable* table = GetCommonStringTable();
    m_Word = reinterpret_cast<uintptr_t>(table != nullptr ? table->GetEmptyString() : kEmptySharedString);
}

void SharedString::Release()
{
    if ((m_Word & 1u) != 0)
    {
        SharedStringHeader* header = HeaderOf(m_Word);
        if (header->holders.fetch_sub(1, std::memory_order_acq_rel) == 1)
        {
            const MemLabel label = header->label;
            header->~SharedStringHeader();
            FreeWithLabel(header, label);
        }
    }
    m_Word = 0;
}

const char* SharedString::c_str() const
{
    if (m_Word == 0)
        return kEmptySharedString;
    return reinterpret_cast<const char*>(m_Word & ~uintptr_t(1));
}

uint32_t SharedString::GetHolderCount() const
{
    return IsHeapCopy() ? HeaderOf(m_Word)->holders.load(std::memory_order_relaxed) : 0;
}
