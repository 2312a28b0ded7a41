/*
 * Recycles download chunks through one process-wide list guarded by a mutex. Taking a chunk
 * prefers a spare and allocates otherwise; returning one stores it until the list is full, then
 * frees it.
 */
#include "Runtime/serialize/DownloadChunkPool.h"

#include <new>
#include <vector>

#include "Runtime/core/sync/Mutex.h"

namespace download_chunk_pool
{
struct SpareChunks
{
    // Spares still held when the process ends (no engine clean-up ran) go with it.
    ~SpareChunks()
    {
        for (uint8_t* chunk : chunks)
            delete[] chunk;
    }

    Mutex mutex;
    std::vector<uint8_t*> chunks;
};

SpareChunks& GetSpareChunks()
{
    // Built on the first call, and only once even when several threads make that call together.
    static SpareChunks spares;
    return spares;
}
} // namespace download_chunk_pool

uint8_t* TakeDownloadChunk()
{
    download_chunk_pool::SpareChunks& spares = download_chunk_pool::GetSpareChunks();
    {
        Mutex_AutoLock lock(spares.mutex);
        if (!spares.chunks.empty())
        {
            // A reused chunk still holds its old bytes.
            uint8_t* chunk = spares.chunks.back();
            spares.chunks.pop_back();
            return chunk;
        }
    }
    return new (std::nothrow) uint8_t[kDownloadChunkSize];
}

// Ownership passes to the pool. The chunk must come from new[], as delete[] frees it, and must not
// be returned twice.
void ReturnDownloadChunk(uint8_t* chunk)
{
    download_chunk_pool::SpareChunks& spares = download_chunk_pool::GetSpareChunks();
    {
        Mutex_AutoLock lock(spares.mutex);
        if (spares.chunks.size() < kMaxSpareDownloadChunks)
        {
            spares.chunks.push_back(chunk);
            return;
        }
    }
    delete[] chunk;
}

void FreeSpareDownloadChunks()
{
    download_chunk_pool::SpareChunks& spares = download_chunk_pool::GetSpareChunks();
    Mutex_AutoLock lock(spares.mutex);
    for (uint8_t* chunk : spares.chunks)
        delete[] chunk;
    // Without this the list would hand out freed chunks; the pool stays usable afterwards.
    spares.chunks.clear();
}

int GetSpareDownloadChunkCount()
{
    download_chunk_pool::SpareChunks& spares = download_chunk_pool::GetSpareChunks();
    Mutex_AutoLock lock(spares.mutex);
    return static_cast<int>(spares.chunks.size());
}
