// The worker's reserved compute commands.
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"

#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/gfxdevice/threaded/GfxCommands.h"
#include "Runtime/gfxdevice/threaded/WorkerReads.h"

// Operands go into locals first, and at most one read is left inside a device call's argument
// list. Two reads there could run in either order and swap operands.
void GfxDeviceWorker::ExecuteReservedCommand(int id, ThreadedStreamBuffer& stream)
{
    GfxDevice& device = *m_RealDevice;
    switch (id)
    {
    // Both commands share a layout: a 64-bit word, a size and then the payload. For 163 the word
    // is passed on as a value, while for 169 it is the address of the cell that receives the new
    // handle.
    case kGfxCmd_ReservedOp163:
    case kGfxCmd_ReservedOp169:
    {
        uint64_t first = WorkerReads::ReadItem<uint64_t>(stream);
        const uint64_t size = WorkerReads::ReadItem<uint64_t>(stream);
        // The scratch buffer must have its full size before the read, which writes straight into
        // it.
        m_Scratch.resize(size);
        stream.ReadStreamingData(m_Scratch.data(), static_cast<uint32_t>(size), 4, kGfxStreamChunkSize);
        // The payload has been consumed by now, so a 169 with a null cell can drop out here
        // without a device call and still leave the stream at the next command.
        if (id == kGfxCmd_ReservedOp163)
            device.ReservedOp163(first, m_Scratch.data(), size);
        else if (GfxResourceHandle* cell = reinterpret_cast<GfxResourceHandle*>(first))
            *cell = device.ReservedOp169(m_Scratch.data(), size);
        break;
    }
    case kGfxCmd_ReservedOp164:
    {
        const uint64_t resource = WorkerReads::ReadItem<uint64_t>(stream);
        const uint64_t size = WorkerReads::ReadItem<uint64_t>(stream);
        void* destination = WorkerReads::ReadPointer<void*>(stream);
        device.ReservedOp164(resource, destination, size);
        stream.ReadReleaseData();
        // The signal comes after the device call and the release, so whoever waits for it finds
        // the command finished.
        Signal();
        break;
    }
    case kGfxCmd_ReservedOp165:
    {
        const uint64_t first = WorkerReads::ReadItem<uint64_t>(stream);
        const uint64_t second = WorkerReads::ReadItem<uint64_t>(stream);
        device.ReservedOp165(first, second, WorkerReads::ReadItem<uint32_t>(stream));
        break;
    }
    case kGfxCmd_ReservedOp166:
    case kGfxCmd_ReservedOp167:
    {
        // Both commands carry the same index and value, and the id just selects the device call.
        const int32_t index = WorkerReads::ReadItem<int32_t>(stream);
        const uint64_t value = WorkerReads::ReadItem<uint64_t>(stream);
        if (id == kGfxCmd_ReservedOp166)
            device.ReservedOp166(index, value);
        else
            device.ReservedOp167(index, value);
        break;
    }
    case kGfxCmd_ReservedOp168: device.ReservedOp168(); break;
    case kGfxCmd_ReservedOp170:
    {
        GfxResourceHandle* cell = WorkerReads::ReadPointer<GfxResourceHandle*>(stream);
        if (cell != nullptr)
        {
            // The handle is copied out because the cell is freed right after the call. This ends
            // the cell's life, so no later command may name it. A null cell skips both steps.
            GfxResourceHandle handle = *cell;
            device.ReservedOp170(handle);
            FreeReservedHandleCell(cell);
        }
        break;
    }
    case kGfxCmd_ReservedOp171:
    case kGfxCmd_ReservedOp172:
    {
        const int32_t count = WorkerReads::ReadItem<int32_t>(stream);
        // The arrays start zeroed, so an entry whose cell is null goes to the device as size 0 or
        // handle 0.
        ReservedSizedCell* cells[kGfxMaxListEntries] = {};
        uint32_t sizes[kGfxMaxListEntries] = {};
        GfxResourceHandle handles[kGfxMaxListEntries] = {};
        // The loop runs to the recorded count and not to the limit. Pointers past the limit are
        // read and dropped, because stopping early would leave them in the stream to be taken for
        // the next command. A negative count reads none.
        for (int32_t i = 0; i < count; ++i)
        {
            ReservedSizedCell* cell = WorkerReads::ReadPointer<ReservedSizedCell*>(stream);
            if (i < static_cast<int32_t>(kGfxMaxListEntries))
                cells[i] = cell;
        }
        // The release sits ahead of the count check so that the refused and the accepted call both
        // perform it.
        stream.ReadReleaseData();
        // The lists are fixed arrays: a longer list is refused after its record was consumed.
        if (count < 0 || count > static_cast<int32_t>(kGfxMaxListEntries))
        {
            LogError(FormatString("Gfx command %d: %d entries exceed the limit of %u; the call is skipped", id, count,
                                  kGfxMaxListEntries));
            break;
        }
        // 171 takes sizes from the cells and stores the resulting handles back in them. 172 takes
        // the handles out of the cells and frees the cells.
        if (id == kGfxCmd_ReservedOp171)
        {
            // A null cell keeps its place with size 0 instead of being squeezed out, so handles[i]
            // still belongs to cells[i] when the results are written back.
            for (int32_t i = 0; i < count; ++i)
                sizes[i] = cells[i] != nullptr ? cells[i]->size : 0;
            device.ReservedOp171(static_cast<unsigned>(count), sizes, handles);
            for (int32_t i = 0; i < count; ++i)
                if (cells[i] != nullptr)
                    cells[i]->handle = handles[i];
        }
        else
        {
            // Each handle is saved in the local array before its cell is freed, so the device call
            // after the loop no longer needs the cells. A null cell leaves handle 0 in its
            // position.
            for (int32_t i = 0; i < count; ++i)
            {
                if (cells[i] == nullptr)
                    continue;
                handles[i] = cells[i]->handle;
                FreeReservedSizedCell(cells[i]);
            }
            device.ReservedOp172(static_cast<unsigned>(count), handles);
        }
        break;
    }
    case kGfxCmd_ReservedOp173:
    {
        const uint64_t resource = WorkerReads::ReadItem<uint64_t>(stream);
        const uint64_t first = WorkerReads::ReadItem<uint64_t>(stream);
        const uint64_t second = WorkerReads::ReadItem<uint64_t>(stream);
        device.ReservedOp173(resource, first, second, WorkerReads::ReadItem<uint32_t>(stream));
        break;
    }
    case kGfxCmd_ReservedOp174: device.ReservedOp174(WorkerReads::ReadItem<uint64_t>(stream)); break;
    case kGfxCmd_ReservedOp175:
    {
        const int32_t count = WorkerReads::ReadItem<int32_t>(stream);
        const uint32_t mask = WorkerReads::ReadItem<uint32_t>(stream);
        // Four parallel arrays hold the entries: position i in each describes the same entry.
        GfxResourceHandle handles[kGfxMaxListEntries] = {};
        uint32_t sizes[kGfxMaxListEntries] = {};
        uint32_t offsets[kGfxMaxListEntries] = {};
        int indices[kGfxMaxListEntries] = {};
        for (int32_t i = 0; i < count; ++i)
        {
            // All four operands of an entry are read before the limit is tested. The continue
            // therefore skips the storing but not the reading, and the stream stays in step.
            const ReservedSizedCell* cell = WorkerReads::ReadPointer<const ReservedSizedCell*>(stream);
            const uint32_t size = WorkerReads::ReadItem<uint32_t>(stream);
            const uint32_t offset = WorkerReads::ReadItem<uint32_t>(stream);
            const int32_t index = WorkerReads::ReadItem<int32_t>(stream);
            if (i >= static_cast<int32_t>(kGfxMaxListEntries))
                continue;
            handles[i] = cell != nullptr ? cell->handle : 0;
            sizes[i] = size;
            offsets[i] = offset;
            indices[i] = index;
        }
        // The payload lies behind the entries and is read before the count is judged, so a refused
        // command has its data consumed too.
        const uint64_t dataSize = WorkerReads::ReadItem<uint64_t>(stream);
        m_Scratch.resize(dataSize);
        stream.ReadStreamingData(m_Scratch.data(), static_cast<uint32_t>(dataSize), 4, kGfxStreamChunkSize);
        if (count < 0 || count > static_cast<int32_t>(kGfxMaxListEntries))
        {
            LogError(FormatString("Gfx command %d: %d entries exceed the limit of %u; the call is skipped", id, count,
                                  kGfxMaxListEntries));
            break;
        }
        device.ReservedOp175(static_cast<unsigned>(count), handles, mask, dataSize, m_Scratch.data(), sizes, offsets,
                             indices);
        stream.ReadReleaseData();
        break;
    }
    // Four lists follow one another, each led by its own count. The device receives them all in a
    // single call.
    case kGfxCmd_ReservedOp176:
    {
        uint64_t values[kGfxMaxListEntries] = {};
        int valueIndices[kGfxMaxListEntries] = {};
        uint32_t words[kGfxMaxListEntries] = {};
        uint64_t ids[kGfxMaxListEntries] = {};
        int idIndices[kGfxMaxListEntries] = {};
        uint64_t pairIds[kGfxMaxListEntries] = {};
        uint64_t pairValues[kGfxMaxListEntries] = {};
        int pairIndices[kGfxMaxListEntries] = {};
        const int limit = static_cast<int>(kGfxMaxListEntries);
        // The verdict is collected over all four lists and acted on after the last. Leaving at the
        // first bad count would strand the remaining lists in the stream.
        bool fits = true;
        const int32_t valueCount = WorkerReads::ReadItem<int32_t>(stream);
        fits = fits && valueCount >= 0 && valueCount <= limit;
        // A negative count reads no entries, yet it has already cleared fits.
        for (int32_t i = 0; i < valueCount; ++i)
        {
            const uint64_t value = WorkerReads::ReadItem<uint64_t>(stream);
            const int32_t index = WorkerReads::ReadItem<int32_t>(stream);
            if (i < limit)
                values[i] = value, valueIndices[i] = index;
        }
        const int32_t wordCount = WorkerReads::ReadItem<int32_t>(stream);
        fits = fits && wordCount >= 0 && wordCount <= limit;
        for (int32_t i = 0; i < wordCount; ++i)
        {
            const uint32_t word = WorkerReads::ReadItem<uint32_t>(stream);
            if (i < limit)
                words[i] = word;
        }
        const int32_t idCount = WorkerReads::ReadItem<int32_t>(stream);
        fits = fits && idCount >= 0 && idCount <= limit;
        for (int32_t i = 0; i < idCount; ++i)
        {
            const uint64_t resource = WorkerReads::ReadItem<uint64_t>(stream);
            const int32_t index = WorkerReads::ReadItem<int32_t>(stream);
            if (i < limit)
                ids[i] = resource, idIndices[i] = index;
        }
        const int32_t pairCount = WorkerReads::ReadItem<int32_t>(stream);
        fits = fits && pairCount >= 0 && pairCount <= limit;
        // A pair entry is two 64-bit words and a 32-bit index, and all three are read even for an
        // entry that is not stored.
        for (int32_t i = 0; i < pairCount; ++i)
        {
            const uint64_t resource = WorkerReads::ReadItem<uint64_t>(stream);
            const uint64_t value = WorkerReads::ReadItem<uint64_t>(stream);
            const int32_t index = WorkerReads::ReadItem<int32_t>(stream);
            if (i < limit)
                pairIds[i] = resource, pairValues[i] = value, pairIndices[i] = index;
        }
        // One bad list refuses the whole command: with three lists inside the limit and one above
        // it, the device is not called at all.
        if (!fits)
        {
            stream.ReadReleaseData();
            LogError(FormatString("Gfx command %d: a list exceeds the limit of %u entries; the call is skipped", id,
                                  kGfxMaxListEntries));
            break;
        }
        device.ReservedOp176(valueCount, values, valueIndices, wordCount, words, idCount, ids, idIndices, pairCount,
                             pairIds, pairValues, pairIndices);
        stream.ReadReleaseData();
        break;
    }
    case kGfxCmd_ReservedOp177:
    {
        // The cell is just looked at here and stays alive, unlike in 170, which frees it. A null
        // cell passes handle 0.
        GfxResourceHandle* cell = WorkerReads::ReadPointer<GfxResourceHandle*>(stream);
        const uint32_t a = WorkerReads::ReadItem<uint32_t>(stream);
        const uint32_t b = WorkerReads::ReadItem<uint32_t>(stream);
        const uint32_t c = WorkerReads::ReadItem<uint32_t>(stream);
        device.ReservedOp177(cell != nullptr ? *cell : 0, a, b, c);
        break;
    }
    case kGfxCmd_ReservedOp178:
    {
        const uint32_t a = WorkerReads::ReadItem<uint32_t>(stream);
        const uint32_t b = WorkerReads::ReadItem<uint32_t>(stream);
        device.ReservedOp178(a, b, WorkerReads::ReadItem<uint32_t>(stream));
        break;
    }
    case kGfxCmd_ReservedOp179:
    {
        const uint32_t value = WorkerReads::ReadItem<uint32_t>(stream);
        const uint64_t resource = WorkerReads::ReadItem<uint64_t>(stream);
        device.ReservedOp179(value, resource, WorkerReads::ReadItem<uint32_t>(stream));
        break;
    }
    default: break;
    }
}
