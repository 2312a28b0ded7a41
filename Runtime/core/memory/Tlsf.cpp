/*
 * Manages a caller's memory as a row of adjoining blocks, with the free ones also listed by size
 * class. Two levels of bitmaps tell which lists hold blocks, so finding one takes a few bit
 * operations, not a walk. Allocation takes a block from a class whose members all fit and returns
 * the surplus; release merges with free neighbours at once, so two free blocks never adjoin
 * between calls. The control structure sits at the pool's start and the handle is its address.
 * Nothing here locks, so callers must serialise access to a pool.
 */
#include "Runtime/core/memory/Tlsf.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr int kAlignSizeLog2 = TlsfClasses::kAlignSizeLog2;
constexpr size_t kAlignSize = size_t(1) << kAlignSizeLog2;
constexpr int kSecondLevelLog2 = TlsfClasses::kSecondLevelLog2;
constexpr int kSecondLevelCount = TlsfClasses::kSecondLevelCount;
constexpr int kFirstLevelCount = TlsfClasses::kFirstLevelCount;
constexpr size_t kBlockSizeMin = TlsfClasses::kBlockSizeMin;
constexpr size_t kBlockSizeMax = TlsfClasses::kBlockSizeMax;

// Both flags share the size word, whose low bits are zero in an aligned size: 66 is a used block
// of 64 bytes that follows a free one.
constexpr size_t kFreeBit = 1;
constexpr size_t kPreviousFreeBit = 2;

struct TlsfBlock
{
    // Valid only while the previous block is free: it lies in that block's last 8 bytes.
    TlsfBlock* previousPhysical;
    // Counts the data bytes only, not this word itself.
    size_t size;
    // Present only in free blocks, in the first bytes of their data.
    TlsfBlock* nextFree;
    TlsfBlock* previousFree;
};

// A used block costs the size word; the link to the previous block lives in that block.
constexpr size_t kBlockOverhead = sizeof(size_t);
// User data begins 16 bytes after the block's address, where nextFree lies, so a used block's data
// overwrites the list links.
constexpr size_t kBlockStartOffset = offsetof(TlsfBlock, size) + sizeof(size_t);
static_assert(kBlockSizeMin == sizeof(TlsfBlock) - sizeof(TlsfBlock*), "smallest block");
static_assert(kBlockStartOffset - offsetof(TlsfBlock, size) == sizeof(size_t), "the size word lies below the data");
static_assert((kFreeBit | kPreviousFreeBit) == TlsfClasses::kSizeFlagBits, "size word flags");

struct Control
{
    // Ends every list in place of null, so that linking and unlinking can write to both neighbours
    // without a test.
    TlsfBlock nullBlock;
    // Bit n is set exactly while secondLevelMap[n] is not 0; a bit there is set while its list has
    // a block.
    uint32_t firstLevelMap;
    uint32_t secondLevelMap[kFirstLevelCount];
    TlsfBlock* blocks[kFirstLevelCount][kSecondLevelCount];
};

static_assert(sizeof(Control) == kTlsfControlSize, "control structure layout");
// The pool's first block starts 8 bytes before the control structure's end; the pool
// loses the first and the closing header's size words.
constexpr size_t kPoolOverhead = 2 * kBlockOverhead;
static_assert(kTlsfMinimumPoolSize == kTlsfControlSize + kPoolOverhead + kBlockSizeMin, "pool minimum");

// The value must not be 0, for which the builtin is undefined; 1000 gives 9.
int HighestBit(size_t value)
{
    return 63 - __builtin_clzll(value);
}

int LowestBit(uint32_t value)
{
    return __builtin_ctz(value);
}

size_t BlockSize(const TlsfBlock* block)
{
    return block->size & ~(kFreeBit | kPreviousFreeBit);
}

void SetBlockSize(TlsfBlock* block, size_t size)
{
    block->size = size | (block->size & (kFreeBit | kPreviousFreeBit));
}

bool IsLast(const TlsfBlock* block)
{
    return BlockSize(block) == 0;
}

bool IsFree(const TlsfBlock* block)
{
    return (block->size & kFreeBit) != 0;
}

void SetFree(TlsfBlock* block)
{
    block->size |= kFreeBit;
}

void SetUsed(TlsfBlock* block)
{
    block->size &= ~kFreeBit;
}

bool IsPreviousFree(const TlsfBlock* block)
{
    return (block->size & kPreviousFreeBit) != 0;
}

void SetPreviousFree(TlsfBlock* block)
{
    block->size |= kPreviousFreeBit;
}

void SetPreviousUsed(TlsfBlock* block)
{
    block->size &= ~kPreviousFreeBit;
}

TlsfBlock* BlockFromPointer(const void* pointer)
{
    return reinterpret_cast<TlsfBlock*>(const_cast<char*>(static_cast<const char*>(pointer)) - kBlockStartOffset);
}

void* PointerFromBlock(const TlsfBlock* block)
{
    return const_cast<char*>(reinterpret_cast<const char*>(block)) + kBlockStartOffset;
}

TlsfBlock* OffsetToBlock(const void* pointer, ptrdiff_t offset)
{
    return reinterpret_cast<TlsfBlock*>(const_cast<char*>(static_cast<const char*>(pointer)) + offset);
}

// Steps back 8 bytes so that the next block's previousPhysical falls in this one's last data
// bytes: with data at 16 and size 64, the next block is at 72 and its size word at 80. Not for the
// closing block, which has no successor.
TlsfBlock* NextBlock(const TlsfBlock* block)
{
    return OffsetToBlock(PointerFromBlock(block), static_cast<ptrdiff_t>(BlockSize(block) - kBlockOverhead));
}

TlsfBlock* LinkNext(TlsfBlock* block)
{
    TlsfBlock* next = NextBlock(block);
    next->previousPhysical = block;
    return next;
}

// Writes the link into the last 8 bytes of the block's data, so the contents must no longer be
// needed.
void MarkAsFree(TlsfBlock* block)
{
    TlsfBlock* next = LinkNext(block);
    SetPreviousFree(next);
    SetFree(block);
}

void MarkAsUsed(TlsfBlock* block)
{
    SetPreviousUsed(NextBlock(block));
    SetUsed(block);
}

void MappingInsert(size_t size, int* firstLevel, int* secondLevel)
{
    const int sizeClass = TlsfClasses::InsertClass(size);
    *firstLevel = sizeClass / kSecondLevelCount;
    *secondLevel = sizeClass % kSecondLevelCount;
}

// Rounds up to the next class boundary so that any block of the class found fits.
void MappingSearch(size_t size, int* firstLevel, int* secondLevel)
{
    // Adds one less than the class width. If kSecondLevelLog2 were 5, 1000 (highest bit 9) would
    // gain 15 and be searched as 1015, while 1008, already on a boundary, would become 1023 and
    // keep its class.
    if (size >= kSecondLevelCount)
        size += (size_t(1) << (HighestBit(size) - kSecondLevelLog2)) - 1;
    MappingInsert(size, firstLevel, secondLevel);
}

TlsfBlock* SearchSuitableBlock(Control* control, int* firstLevel, int* secondLevel)
{
    int first = *firstLevel;
    // Masks off the classes below the wanted one: with second level 5 and lists 3 and 9 filled,
    // only 9 remains.
    uint32_t secondMap = control->secondLevelMap[first] & (~0u << *secondLevel);
    if (secondMap == 0)
    {
        // Any block of a higher first level is large enough, so the lowest one filled is taken.
        // The test avoids a shift by 32, which is undefined.
        const uint32_t firstMap = first + 1 < 32 ? control->firstLevelMap & (~0u << (first + 1)) : 0;
        if (firstMap == 0)
            return nullptr;
        first = LowestBit(firstMap);
        *firstLevel = first;
        secondMap = control->secondLevelMap[first];
    }
    const int second = LowestBit(secondMap);
    *secondLevel = second;
    return control->blocks[first][second];
}

void RemoveFreeBlock(Control* control, TlsfBlock* block, int firstLevel, int secondLevel)
{
    TlsfBlock* previous = block->previousFree;
    TlsfBlock* next = block->nextFree;
    next->previousFree = previous;
    previous->nextFree = next;
    // Only removing the head can empty a list, and then its bit, and perhaps the first level's,
    // must go, or a search would land on nullBlock.
    if (control->blocks[firstLevel][secondLevel] == block)
    {
        control->blocks[firstLevel][secondLevel] = next;
        if (next == &control->nullBlock)
        {
            control->secondLevelMap[firstLevel] &= ~(1u << secondLevel);
            if (control->secondLevelMap[firstLevel] == 0)
                control->firstLevelMap &= ~(1u << firstLevel);
        }
    }
}

void InsertFreeBlock(Control* control, TlsfBlock* block, int firstLevel, int secondLevel)
{
    TlsfBlock* current = control->blocks[firstLevel][secondLevel];
    block->nextFree = current;
    block->previousFree = &control->nullBlock;
    current->previousFree = block;
    control->blocks[firstLevel][secondLevel] = block;
    control->firstLevelMap |= 1u << firstLevel;
    control->secondLevelMap[firstLevel] |= 1u << secondLevel;
}

void RemoveBlock(Control* control, TlsfBlock* block)
{
    int first, second;
    // The class comes from the present size, so a block must be unlinked before its size changes.
    MappingInsert(BlockSize(block), &first, &second);
    RemoveFreeBlock(control, block, first, second);
}

void InsertBlock(Control* control, TlsfBlock* block)
{
    int first, second;
    MappingInsert(BlockSize(block), &first, &second);
    InsertFreeBlock(control, block, first, second);
}

bool CanSplit(const TlsfBlock* block, size_t size)
{
    // The rest needs its own size word and the 24-byte minimum, 32 bytes together: a 128-byte
    // block can be cut to 96, leaving 24, but a 120-byte one cannot.
    return BlockSize(block) >= sizeof(TlsfBlock) + size;
}

TlsfBlock* Split(TlsfBlock* block, size_t size)
{
    TlsfBlock* rest = OffsetToBlock(PointerFromBlock(block), static_cast<ptrdiff_t>(size - kBlockOverhead));
    const size_t restSize = BlockSize(block) - (size + kBlockOverhead);
    // The rest's size word lies in memory that may never have been written: it is written
    // whole, not read first (a read of a fresh page costs a fault of its own), and its flag
    // bits are set below and by the callers.
    rest->size = restSize;
    SetBlockSize(block, size);
    MarkAsFree(rest);
    return rest;
}

TlsfBlock* Absorb(TlsfBlock* previous, TlsfBlock* block)
{
    // The absorbed size word becomes data: 64 and 32 merge to 104. The addition leaves the flags
    // of previous alone, as the added amount has none.
    previous->size += BlockSize(block) + kBlockOverhead;
    LinkNext(previous);
    return previous;
}

TlsfBlock* MergePrevious(Control* control, TlsfBlock* block)
{
    // The flag must be tested first, since previousPhysical is the previous block's user data
    // while that block is in use.
    if (!IsPreviousFree(block))
        return block;
    TlsfBlock* previous = block->previousPhysical;
    RemoveBlock(control, previous);
    return Absorb(previous, block);
}

TlsfBlock* MergeNext(Control* control, TlsfBlock* block)
{
    TlsfBlock* next = NextBlock(block);
    // The closing block is marked used, so merging never runs past the pool's end.
    if (!IsFree(next))
        return block;
    RemoveBlock(control, next);
    return Absorb(block, next);
}

void TrimFree(Control* control, TlsfBlock* block, size_t size)
{
    if (!CanSplit(block, size))
        return;
    TlsfBlock* rest = Split(block, size);
    // The front part still counts as free here, so the rest gets its link and flag; MarkAsUsed
    // clears the flag afterwards. The rest needs no merge, because a used block follows any free
    // one.
    LinkNext(block);
    SetPreviousFree(rest);
    InsertBlock(control, rest);
}

void TrimUsed(Control* control, TlsfBlock* block, size_t size)
{
    if (!CanSplit(block, size))
        return;
    TlsfBlock* rest = Split(block, size);
    SetPreviousUsed(rest);
    // Unlike in TrimFree, the block was in use, so a free block may follow it and must be joined
    // to the rest.
    rest = MergeNext(control, rest);
    InsertBlock(control, rest);
}

TlsfBlock* LocateFree(Control* control, size_t size)
{
    int first = 0, second = 0;
    MappingSearch(size, &first, &second);
    // A size near the top of the range rounds past the last class.
    if (first >= kFirstLevelCount)
        return nullptr;
    TlsfBlock* block = SearchSuitableBlock(control, &first, &second);
    if (block == nullptr || block == &control->nullBlock)
        return nullptr;
    RemoveFreeBlock(control, block, first, second);
    return block;
}

TlsfBlock* FirstBlock(tlsf_t pool)
{
    // The first block's previousPhysical overlaps the last entry of blocks, so it must never be
    // written, and its previous-free flag must stay clear so that it is never read.
    return OffsetToBlock(static_cast<char*>(pool) + kTlsfControlSize, -static_cast<ptrdiff_t>(kBlockOverhead));
}
}

tlsf_t tlsf_create(void* memory, size_t bytes)
{
    // Compared before subtracting, since a small unsigned size would wrap around to a huge one.
    const size_t usable =
        bytes < kTlsfControlSize + kPoolOverhead ? 0 : (bytes - kTlsfControlSize - kPoolOverhead) & ~(kAlignSize - 1);
    // A block of 2^32 bytes would map past the last first-level class.
    if (usable < kBlockSizeMin || usable >= kBlockSizeMax)
    {
        printf("tlsf_create: Pool size must be at least %d bytes.\n", static_cast<int>(kTlsfMinimumPoolSize));
        return nullptr;
    }
    Control* control = static_cast<Control*>(memory);
    control->nullBlock.nextFree = &control->nullBlock;
    control->nullBlock.previousFree = &control->nullBlock;
    control->firstLevelMap = 0;
    for (int first = 0; first < kFirstLevelCount; ++first)
    {
        control->secondLevelMap[first] = 0;
        for (int second = 0; second < kSecondLevelCount; ++second)
            control->blocks[first][second] = &control->nullBlock;
    }

    TlsfBlock* block = FirstBlock(memory);
    block->size = usable;
    SetFree(block);
    SetPreviousUsed(block);
    InsertBlock(control, block);

    // A used header of size 0 ends the row: walks stop at it and merges do not cross it. Its size
    // is stored before the flags, because that store clears them.
    TlsfBlock* closing = LinkNext(block);
    closing->size = 0;
    SetUsed(closing);
    SetPreviousFree(closing);
    return memory;
}

void tlsf_destroy(tlsf_t) {}

void* tlsf_allocate(tlsf_t pool, size_t size)
{
    Control* control = static_cast<Control*>(pool);
    const size_t adjusted = TlsfClasses::AdjustRequestSize(size);
    if (adjusted == 0)
        return nullptr;
    TlsfBlock* block = LocateFree(control, adjusted);
    if (block == nullptr)
        return nullptr;
    // Trimming comes before marking, so that MarkAsUsed updates the block that now follows, which
    // is the rest if one was split off.
    TrimFree(control, block, adjusted);
    MarkAsUsed(block);
    return PointerFromBlock(block);
}

void tlsf_release(tlsf_t pool, void* pointer)
{
    if (pointer == nullptr)
        return;
    Control* control = static_cast<Control*>(pool);
    TlsfBlock* block = BlockFromPointer(pointer);
    // Marking comes first because it sets the link and flags for the next block; the insertion
    // comes last because merging changes the size and so the class.
    MarkAsFree(block);
    block = MergePrevious(control, block);
    block = MergeNext(control, block);
    InsertBlock(control, block);
}

void* tlsf_resize(tlsf_t pool, void* pointer, size_t size)
{
    if (pointer != nullptr && size == 0)
    {
        tlsf_release(pool, pointer);
        return nullptr;
    }
    if (pointer == nullptr)
        return tlsf_allocate(pool, size);

    const size_t adjusted = TlsfClasses::AdjustRequestSize(size);
    if (adjusted == 0)
        return nullptr;
    Control* control = static_cast<Control*>(pool);
    TlsfBlock* block = BlockFromPointer(pointer);
    TlsfBlock* next = NextBlock(block);
    const size_t current = BlockSize(block);
    // A block of 64 before a free one of 32 can grow in place to 104, since the size word between
    // them is gained too.
    const size_t combined = current + BlockSize(next) + kBlockOverhead;
    if (adjusted > current && (!IsFree(next) || adjusted > combined))
    {
        // If no block is found, the old one stays allocated and untouched.
        void* moved = tlsf_allocate(pool, size);
        if (moved != nullptr)
        {
            memcpy(moved, pointer, current < size ? current : size);
            tlsf_release(pool, pointer);
        }
        return moved;
    }
    if (adjusted > current)
    {
        MergeNext(control, block);
        // Absorbing a free block leaves the block after it flagged as following a free one; this
        // clears that flag.
        MarkAsUsed(block);
    }
    // Serves shrinking as well as growth: any surplus large enough to be a block goes back to the
    // lists.
    TrimUsed(control, block, adjusted);
    return pointer;
}

void tlsf_walk_pool(tlsf_t pool, tlsf_walker walker, void* user)
{
    // The size is read again after the call to find the next block, so the walker must not
    // allocate, release or resize in this pool.
    for (TlsfBlock* block = FirstBlock(pool); block != nullptr && !IsLast(block); block = NextBlock(block))
        walker(PointerFromBlock(block), BlockSize(block), IsFree(block) ? 0 : 1, user);
}

// Returns 0 for a consistent pool and subtracts 1 for each violation, first comparing each block's
// previous-free flag with its actual neighbour, then the bitmaps with the lists.
int tlsf_check_pool(tlsf_t pool)
{
    Control* control = static_cast<Control*>(pool);
    int status = 0;
    bool previousFree = false;
    for (TlsfBlock* block = FirstBlock(pool);; block = NextBlock(block))
    {
        if (IsPreviousFree(block) != previousFree)
            status -= 1;
        if (IsLast(block))
            break;
        previousFree = IsFree(block);
    }

    for (int first = 0; first < kFirstLevelCount; ++first)
    {
        for (int second = 0; second < kSecondLevelCount; ++second)
        {
            const bool firstBit = (control->firstLevelMap & (1u << first)) != 0;
            const bool secondBit = (control->secondLevelMap[first] & (1u << second)) != 0;
            TlsfBlock* block = control->blocks[first][second];
            const bool listEmpty = block == &control->nullBlock;
            if (!firstBit && control->secondLevelMap[first] != 0)
                status -= 1;
            if (secondBit == listEmpty)
                status -= 1;
            for (; block != &control->nullBlock; block = block->nextFree)
            {
                int mappedFirst, mappedSecond;
                MappingInsert(BlockSize(block), &mappedFirst, &mappedSecond);
                // A listed block must be free between used neighbours, and lie in the list its
                // size maps to.
                if (!IsFree(block) || IsPreviousFree(block) || IsFree(NextBlock(block)) ||
                    !IsPreviousFree(NextBlock(block)) || BlockSize(block) < kBlockSizeMin ||
                    mappedFirst != first || mappedSecond != second)
                    status -= 1;
            }
        }
    }
    return status;
}

uint32_t tlsf_free_levels(tlsf_t pool)
{
    // Bit n tells that some free block lies in first level n, so the highest set bit bounds the
    // largest free block.
    return static_cast<const Control*>(pool)->firstLevelMap;
}
