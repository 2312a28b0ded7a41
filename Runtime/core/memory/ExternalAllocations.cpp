// The registry of memory obtained outside the allocators (graphics buffers, textures):
// a map from an opaque key to size, owner and source position, its nodes labelled
// "MemoryProfiler", guarded by one process-wide mutex.
#include <map>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/sync/Mutex.h"

namespace
{
struct ExternalAllocation
{
    uint64_t size;
    const void* owner;
    // Only the pointer is kept, so the text must outlive the record, as a string literal from
    // __FILE__ does.
    const char* file;
    int line;
};

// Holds no state: any instance may free what another allocated, which is why the comparison below
// always answers true.
template <class T>
struct ProfilerLabelAllocator
{
    using value_type = T;
    ProfilerLabelAllocator() = default;
    template <class U>
    ProfilerLabelAllocator(const ProfilerLabelAllocator<U>&)
    {
    }
    T* allocate(std::size_t count)
    {
        return static_cast<T*>(
            AllocateWithLabel(sizeof(T) * count, alignof(T), kMemMemoryProfiler, 0, __FILE__, __LINE__));
    }
    void deallocate(T* pointer, std::size_t) { FreeWithLabel(pointer, kMemMemoryProfiler); }
    template <class U>
    bool operator==(const ProfilerLabelAllocator<U>&) const
    {
        return true;
    }
};

using ExternalMap = std::map<const void*, ExternalAllocation, std::less<const void*>,
                             ProfilerLabelAllocator<std::pair<const void* const, ExternalAllocation>>>;

// Both live until the process ends: graphics code may unregister from static destructors.
Mutex& RegistryMutex()
{
    static Mutex* mutex = new Mutex;
    return *mutex;
}

// Runs RegistryMutex() during static initialisation, so the mutex normally exists before main; an
// earlier caller simply makes it sooner.
const bool gMutexMadeAtStart = (RegistryMutex(), true);

// The caller holds RegistryMutex(): the lock guards lookups and changes, and the map is made on
// first use.
ExternalMap& Registry()
{
    static ExternalMap* map = new ExternalMap;
    return *map;
}
}

// The first registration of a key wins: a second one is logged as an error and changes nothing, so
// a new size needs an unregister first.
void RegisterExternalAllocation(const void* key, uint64_t size, const void* owner, const char* file, int line)
{
    Mutex_AutoLock lock(RegistryMutex());
    ExternalMap& map = Registry();
    auto found = map.find(key);
    if (found != map.end())
    {
        // A reference into the map's node, valid here because the lock is held until return.
        const ExternalAllocation& existing = found->second;
        LogMessage(FormatString("allocation 0x%p already registered @ %s:l%d size %d; now calling from %s:l%d size %d?",
                                key, existing.file, existing.line, static_cast<int>(existing.size), file, line,
                                static_cast<int>(size)),
                   0, __FILE__, __LINE__, kLogModeError, 0, 0);
        return;
    }
    // A null file becomes "" because the duplicate message prints it with %s; a null owner becomes
    // the key itself.
    map.emplace(key, ExternalAllocation{size, owner != nullptr ? owner : key, file != nullptr ? file : "", line});
}

// Erasing a key that was never registered does nothing, silently.
void UnregisterExternalAllocation(const void* key, const char*, int)
{
    if (key == nullptr)
        return;
    Mutex_AutoLock lock(RegistryMutex());
    Registry().erase(key);
}

// An answer of 0 means either an unknown key or one registered with size 0.
uint64_t GetExternalAllocationSize(const void* key)
{
    Mutex_AutoLock lock(RegistryMutex());
    const ExternalMap& map = Registry();
    auto found = map.find(key);
    return found != map.end() ? found->second.size : 0;
}
