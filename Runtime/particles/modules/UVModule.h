// The texture-sheet animation module's record: the sheet's tiles, whole-sheet or single-row
// playback and the frame curve over the particle's normalised age. It writes the renderer's frame
// values at render time and never changes the store.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Runtime/particles/MinMaxCurve.h"
#include "Runtime/particles/ParticleSystemModule.h"

class ParticleSystemParticles;

class UVModule : public ParticleSystemModule
{
public:
    static constexpr uint32_t kFrameRandomConstant = 0x13740583u;
    static constexpr uint32_t kRowRandomConstant = 0xAF502044u;

    UVModule() : ParticleSystemModule(false) {}

    MinMaxCurve frameOverTime;  // position within the sheet or row, 0..1
    int32_t tilesX = 1;
    int32_t tilesY = 1;
    int32_t animationType = 0;  // 0 whole sheet, 1 single row
    int32_t rowIndex = 0;       // the row of single-row mode without randomRow
    float cycles = 1.0f;        // runs over a particle's life; a whole number after the clamps
    bool randomRow = true;

    // animationType to 0..1, tiles below 2 to 1, cycles truncated (below 2: 1), rowIndex within
    // the rows, the frame scalar to 0..1 with the forms rebuilt.
    void CheckConsistency();
    // Writes frames[from, to): each particle's place in the sheet (or in its row), 0..1, tile k
    // of n covering [k / n, (k + 1) / n).
    void Update(const ParticleSystemParticles& store, float* frames, size_t from, size_t to);
    void GetNumTiles(int32_t& outTilesX, int32_t& outTilesY) const
    {
        outTilesX = tilesX;
        outTilesY = tilesY;
    }

    DECLARE_SERIALIZE(UVModule)
};

template <class TransferFunction>
void UVModule::Transfer(TransferFunction& transfer)
{
    TransferEnabled(transfer);
    transfer.Transfer(frameOverTime, "frameOverTime");
    transfer.Transfer(tilesX, "tilesX");
    transfer.Transfer(tilesY, "tilesY");
    transfer.Transfer(animationType, "animationType");
    transfer.Transfer(rowIndex, "rowIndex");
    transfer.Transfer(cycles, "cycles");
    transfer.Transfer(randomRow, "randomRow");
    transfer.Align();
}
