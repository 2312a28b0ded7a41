// The shader parameters whose values come from the engine itself: their names and
// numbering by kind, the process-wide name tables that recognise a property name as
// built-in, the values every device holds and the per-program record of where a
// program takes its per-object built-ins.
#pragma once

#include <cstdint>

#include "Runtime/shaders/TexEnv.h"

constexpr int kBuiltinVectorCount = 118;
constexpr int kBuiltinMatrixCount = 15;
constexpr int kBuiltinTexEnvCount = 14;
constexpr int kBuiltinObjectMatrixCount = 15;
constexpr int kBuiltinObjectVectorCount = 1;

// Kind bits of a property name id.
constexpr uint32_t kPropertyKindMask = 0xC0000000u;
constexpr uint32_t kPropertyIsBuiltinVector = 0x40000000u;
constexpr uint32_t kPropertyIsBuiltinMatrix = 0x80000000u;
constexpr uint32_t kPropertyIsBuiltinTexEnv = 0xC0000000u;
constexpr uint32_t kPropertyIndexMask = 0x3FFFFFFFu;

// Vector indices the device base writes.
enum BuiltinVectorIndex
{
    kBuiltinLightColor0 = 0,
    kBuiltinLightPosition0 = 8,
    kBuiltinSpotDirection0 = 16,
    kBuiltinLightAtten0 = 24,
    kBuiltinProjectionParams = 36,
    kBuiltinTime = 63,
};

enum BuiltinMatrixIndex
{
    kBuiltinMatrixView = 0,
    kBuiltinMatrixProjection = 1,
};

// Builds the tables once; later calls keep them.
void InitializeBuiltinShaderParamNames();
// Frees the tables; a second call does nothing.
void CleanupBuiltinShaderParamNames();

// Exact, case-sensitive lookups; false leaves index untouched.
bool IsVectorBuiltinParam(const char* name, int& index);
bool IsMatrixBuiltinParam(const char* name, int& index);
bool IsTexEnvBuiltinParam(const char* name, int& index);
bool IsObjectMatrixParamName(const char* name, int& index);
bool IsObjectVectorParamName(const char* name, int& index);

// Primary names (never an alias) by index within the kind's range; null outside it.
const char* GetBuiltinVectorParamName(int index);
const char* GetBuiltinMatrixParamName(int index);
const char* GetBuiltinTexEnvParamName(int index);
const char* GetBuiltinObjectMatrixParamName(int index);

struct BuiltinMatrixParamIndex
{
    int32_t gpuIndex = -1;
    int16_t rows = 0;
    int16_t columns = 0;
    int32_t bufferIndex = -1;
};

struct BuiltinVectorParamIndex
{
    int32_t gpuIndex = -1;
    int16_t dimension = 0;
    int32_t bufferIndex = -1;
};

// Where a program takes its per-object built-ins; gpuIndex -1 means not used.
struct BuiltinParamIndices
{
    BuiltinMatrixParamIndex objectMatrices[kBuiltinObjectMatrixCount];
    BuiltinVectorParamIndex objectVector[kBuiltinObjectVectorCount];

    bool CheckMatrixParam(const char* name, int gpuIndex, int rows, int columns, int bufferIndex);
    bool CheckVectorParam(const char* name, int gpuIndex, int dimension, int bufferIndex);
};

struct BuiltinVector
{
    float x, y, z, w;
};

// The current values of the built-in parameters of one device.
struct BuiltinParamValues
{
    BuiltinParamValues();

    BuiltinVector vectors[kBuiltinVectorCount];
    float matrices[kBuiltinMatrixCount][16];
    TexEnv textures[kBuiltinTexEnvCount];
    BuiltinVector objectScale;

    BuiltinVector& GetVector(int index) { return vectors[index]; }
    const BuiltinVector& GetVector(int index) const { return vectors[index]; }
    void SetVector(int index, float x, float y, float z, float w) { vectors[index] = {x, y, z, w}; }
    float* GetMatrix(int index) { return matrices[index]; }
    const float* GetMatrix(int index) const { return matrices[index]; }
};
