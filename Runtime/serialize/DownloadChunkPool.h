// Spare 128 KiB chunks for the web-archive downloads' byte queues, shared by the process: a
// returned chunk is kept for the next download (at most four), others are freed.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kDownloadChunkSize = 0x20000;
constexpr int kMaxSpareDownloadChunks = 4;

// The most recently returned spare chunk, else a new one; null when memory runs out.
uint8_t* TakeDownloadChunk();
void ReturnDownloadChunk(uint8_t* chunk);
// Frees every spare chunk (engine shut-down).
void FreeSpareDownloadChunks();
int GetSpareDownloadChunkCount();
