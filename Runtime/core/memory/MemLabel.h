// Memory labels: every engine allocation names one; the label says what the memory
// is for and decides which allocator serves it.
#pragma once

#include <cstdint>

using MemLabel = int32_t;

constexpr MemLabel kMemDefault = 0;
constexpr MemLabel kMemPermanent = 1;
constexpr MemLabel kMemNewDelete = 2;
constexpr MemLabel kMemMallocFree = 3;
constexpr MemLabel kMemThread = 4;
constexpr MemLabel kMemManager = 6;
constexpr MemLabel kMemDynamicGeometry = 7;
constexpr MemLabel kMemVertexData = 8;
constexpr MemLabel kMemImmediateGeometry = 9;
constexpr MemLabel kMemGeometry = 10;
constexpr MemLabel kMemBatchedGeometry = 11;
constexpr MemLabel kMemTexture = 13;
constexpr MemLabel kMemTextureCache = 15;
constexpr MemLabel kMemGfxDevice = 16;
constexpr MemLabel kMemFont = 26;
constexpr MemLabel kMemPhysics = 27;
constexpr MemLabel kMemSerialization = 28;
constexpr MemLabel kMemFile = 43;
constexpr MemLabel kMemScriptRuntime = 37;
constexpr MemLabel kMemBaseObject = 39;
constexpr MemLabel kMemTempOverflow = 44;
constexpr MemLabel kMemProfiler = 47;
constexpr MemLabel kMemMemoryProfiler = 48;
constexpr MemLabel kMemMemoryProfilerString = 49;
constexpr MemLabel kMemTerrain = 52;
constexpr MemLabel kMemStaticString = 56;
constexpr MemLabel kMemString = 55;
constexpr MemLabel kMemDynamicArray = 57;
constexpr MemLabel kMemUTF16String = 58;
constexpr MemLabel kMemUtility = 59;
constexpr MemLabel kMemPoolAlloc = 61;
constexpr MemLabel kMemNavigation = 62;
constexpr MemLabel kMemTypeTree = 64;
constexpr MemLabel kMemTempAlloc = 78;
constexpr MemLabel kMemLabelCount = 86;

// The printable name of a label; "Custom" for any value above the last label.
const char* GetMemLabelName(MemLabel label);
