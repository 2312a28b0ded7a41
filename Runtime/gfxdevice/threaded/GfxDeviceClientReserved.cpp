// The device client's plug-in events, display targets and the reserved compute operations.
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"

#include "Runtime/core/logging/Log.h"

// Plug-ins, displays and the reserved compute operations.

void GfxDeviceClient::IssuePluginEvent(int eventId)
{
    // When nothing is being serialised, the call goes straight to the real device on this thread
    // and the stream stays untouched. The same split recurs below, so a changed parameter has to
    // be carried through both paths.
    if (!m_Serialize)
        return m_RealDevice->IssuePluginEvent(eventId);
    // The command code goes first and its values follow without names or tags, so whatever reads
    // the stream must take them in the same order and with the same widths.
    WriteCommand(kGfxCmd_IssuePluginEvent);
    WriteRecord<int32_t>(eventId);
}

void GfxDeviceClient::SetStereoTarget(int eye)
{
    if (!m_Serialize)
        return m_RealDevice->SetStereoTarget(eye);
    WriteCommand(kGfxCmd_SetStereoTarget);
    WriteRecord<int32_t>(eye);
}

// True means that the request was handed over, not that the display has changed: the queued path
// returns without waiting for the command to run.
bool GfxDeviceClient::SetDisplayTarget(int display)
{
    if (!m_Serialize)
    {
        m_RealDevice->SetDisplayTarget(display);
        return true;
    }
    WriteCommand(kGfxCmd_SetDisplayTarget);
    WriteRecord<int32_t>(display);
    Submit();
    return true;
}

void GfxDeviceClient::ReservedOp163(uint64_t id, const void* data, size_t size)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp163(id, data, size);
    MarkRecordingFailed();
    WriteCommand(kGfxCmd_ReservedOp163);
    WriteRecord<uint64_t>(id);
    // The byte count precedes the payload, so the reader can tell how much streamed data belongs
    // to this command. Writing it as 64 bits keeps the record the same width whatever size_t is.
    WriteRecord<uint64_t>(size);
    m_CurrentStream->WriteStreamingData(data, static_cast<uint32_t>(size), 4, kGfxStreamChunkSize);
}

void GfxDeviceClient::ReservedOp164(uint64_t id, void* destination, size_t destinationSize)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp164(id, destination, destinationSize);
    if (m_RecordingDepth > 0)
    {
        // Left out of the list (see CaptureScreenshot).
        MarkRecordingFailed();
        // Nothing is queued here, so destination keeps whatever it held before the call.
        return;
    }
    WriteCommand(kGfxCmd_ReservedOp164);
    WriteRecord<uint64_t>(id);
    WriteRecord<uint64_t>(destinationSize);
    // Only the address travels in the stream. The caller's memory must therefore stay valid until
    // the command has run, which the blocking submit below ensures.
    WritePointer(destination);
    SubmitAndWait();
}

void GfxDeviceClient::ReservedOp165(uint64_t firstId, uint64_t secondId, uint32_t offset)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp165(firstId, secondId, offset);
    WriteCommand(kGfxCmd_ReservedOp165);
    // These three calls deduce their width from the parameters: 8, 8 and 4 bytes. Changing a
    // parameter's type would silently change the stream layout.
    WriteRecord(firstId);
    WriteRecord(secondId);
    WriteRecord(offset);
}

void GfxDeviceClient::ReservedOp166(int index, uint64_t value)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp166(index, value);
    WriteCommand(kGfxCmd_ReservedOp166);
    WriteRecord<int32_t>(index);
    WriteRecord(value);
}

void GfxDeviceClient::ReservedOp167(int index, uint64_t id)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp167(index, id);
    WriteCommand(kGfxCmd_ReservedOp167);
    WriteRecord<int32_t>(index);
    WriteRecord(id);
}

void GfxDeviceClient::ReservedOp168()
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp168();
    WriteCommand(kGfxCmd_ReservedOp168);
}

// Returns the address of a heap cell, not the real device's handle. That gives the caller a usable
// value at once, even while the command that creates the object is still queued. Later calls must
// turn the value back into a cell pointer before reaching the real handle, as ReservedOp170 and
// ReservedOp177 do.
GfxResourceHandle GfxDeviceClient::ReservedOp169(const uint8_t* data, size_t size)
{
    GfxResourceHandle* cell = new GfxResourceHandle(0);
    if (!m_Serialize)
    {
        *cell = m_RealDevice->ReservedOp169(data, size);
        return reinterpret_cast<GfxResourceHandle>(cell);
    }
    MarkRecordingFailed();
    WriteCommand(kGfxCmd_ReservedOp169);
    // On this path the cell still holds 0 when the method returns. The command carries the cell's
    // address, so the real handle has a place to go once it exists.
    WritePointer(cell);
    WriteRecord<uint64_t>(size);
    m_CurrentStream->WriteStreamingData(data, static_cast<uint32_t>(size), 4, kGfxStreamChunkSize);
    return reinterpret_cast<GfxResourceHandle>(cell);
}

// Releases a handle made of a cell address. The caller's variable is zeroed on the way out, so a
// second call with the same variable stops at the null test.
void GfxDeviceClient::ReservedOp170(GfxResourceHandle& handle)
{
    GfxResourceHandle* cell = reinterpret_cast<GfxResourceHandle*>(handle);
    if (cell == nullptr)
        return;
    if (m_Serialize)
    {
        // The cell is not freed here, because the queued command still refers to it. Reading the
        // real handle now would also be too early, as the creating command may not have run yet.
        WriteCommand(kGfxCmd_ReservedOp170);
        WritePointer(cell);
    }
    else
    {
        m_RealDevice->ReservedOp170(*cell);
        // The real handle is read from the cell in the line above, so the cell can go only after
        // that call.
        FreeReservedHandleCell(cell);
    }
    handle = 0;
}

// Creates count cells, each pairing a real handle with its requested size, and gives their
// addresses to the caller. The handles are valid as names immediately, while the real ones are
// filled in directly or by way of the queued command.
void GfxDeviceClient::ReservedOp171(unsigned count, const uint32_t* sizes, GfxResourceHandle* out)
{
    // The local arrays have a fixed length, so the count is checked before anything is indexed or
    // allocated. A refused call leaves out untouched.
    if (count > kGfxMaxListEntries)
    {
        LogError(FormatString("GfxDevice: %u buffers asked at once; at most %u are supported", count,
                              kGfxMaxListEntries));
        return;
    }
    ReservedSizedCell* cells[kGfxMaxListEntries] = {};
    for (unsigned i = 0; i < count; ++i)
    {
        cells[i] = new ReservedSizedCell{0, sizes[i]};
        out[i] = reinterpret_cast<GfxResourceHandle>(cells[i]);
    }
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_ReservedOp171);
        WriteRecord<int32_t>(static_cast<int32_t>(count));
        for (unsigned i = 0; i < count; ++i)
            WritePointer(cells[i]);
        return;
    }
    // The real device fills a separate array, because out already holds the cell addresses that
    // the caller keeps.
    GfxResourceHandle real[kGfxMaxListEntries] = {};
    m_RealDevice->ReservedOp171(count, sizes, real);
    for (unsigned i = 0; i < count; ++i)
        cells[i]->handle = real[i];
}

void GfxDeviceClient::ReservedOp172(unsigned count, GfxResourceHandle* handles)
{
    if (count > kGfxMaxListEntries)
    {
        LogError(FormatString("GfxDevice: %u buffers released at once; at most %u are supported", count,
                              kGfxMaxListEntries));
        return;
    }
    if (m_Serialize)
    {
        WriteCommand(kGfxCmd_ReservedOp172);
        WriteRecord<int32_t>(static_cast<int32_t>(count));
        // Null entries are written too, so the number of pointers in the stream matches the count
        // before them.
        for (unsigned i = 0; i < count; ++i)
            WritePointer(reinterpret_cast<void*>(handles[i]));
    }
    else
    {
        GfxResourceHandle real[kGfxMaxListEntries] = {};
        for (unsigned i = 0; i < count; ++i)
        {
            ReservedSizedCell* cell = reinterpret_cast<ReservedSizedCell*>(handles[i]);
            // A null entry keeps its place as 0 instead of being squeezed out. Handles {A, 0, B}
            // become real handles {a, 0, b}, still with a count of 3.
            if (cell == nullptr)
                continue;
            real[i] = cell->handle;
            FreeReservedSizedCell(cell);
        }
        m_RealDevice->ReservedOp172(count, real);
    }
    // Both paths clear the caller's array, since the cells are either freed already or given up to
    // the queued command.
    for (unsigned i = 0; i < count; ++i)
        handles[i] = 0;
}

void GfxDeviceClient::ReservedOp173(uint64_t id, size_t first, size_t second, uint32_t value)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp173(id, first, second, value);
    WriteCommand(kGfxCmd_ReservedOp173);
    WriteRecord(id);
    WriteRecord<uint64_t>(first);
    WriteRecord<uint64_t>(second);
    WriteRecord(value);
}

void GfxDeviceClient::ReservedOp174(uint64_t id)
{
    // An id of 0 is ignored before the mode is looked at, so it reaches neither the stream nor the
    // real device.
    if (id == 0)
        return;
    if (!m_Serialize)
        return m_RealDevice->ReservedOp174(id);
    WriteCommand(kGfxCmd_ReservedOp174);
    WriteRecord(id);
}

void GfxDeviceClient::ReservedOp175(unsigned count, GfxResourceHandle* handles, uint32_t mask, size_t dataSize,
                                    const uint8_t* data, const uint32_t* sizes, const uint32_t* offsets,
                                    const int* indices)
{
    if (count == 0)
        return;
    if (count > kGfxMaxListEntries)
    {
        LogError(FormatString("GfxDevice: %u constant buffers bound at once; at most %u are supported", count,
                              kGfxMaxListEntries));
        return;
    }
    if (!m_Serialize)
    {
        // The real device knows nothing of cells, so each one is swapped for the handle inside it.
        // A null entry becomes 0 and keeps its position, which keeps it lined up with sizes,
        // offsets and indices.
        GfxResourceHandle real[kGfxMaxListEntries] = {};
        for (unsigned i = 0; i < count; ++i)
        {
            const ReservedSizedCell* cell = reinterpret_cast<const ReservedSizedCell*>(handles[i]);
            real[i] = cell != nullptr ? cell->handle : 0;
        }
        return m_RealDevice->ReservedOp175(count, real, mask, dataSize, data, sizes, offsets, indices);
    }
    WriteCommand(kGfxCmd_ReservedOp175);
    WriteRecord<int32_t>(static_cast<int32_t>(count));
    WriteRecord<uint32_t>(mask);
    for (unsigned i = 0; i < count; ++i)
    {
        // The cell address is sent unread, because its real handle may still be waiting on an
        // earlier command. The parallel arrays are interleaved here: handle, size, offset and
        // index for one entry, then the next.
        WritePointer(reinterpret_cast<void*>(handles[i]));
        WriteRecord<uint32_t>(sizes[i]);
        WriteRecord<uint32_t>(offsets[i]);
        WriteRecord<int32_t>(indices[i]);
    }
    WriteRecord<uint64_t>(dataSize);
    m_CurrentStream->WriteStreamingData(data, static_cast<uint32_t>(dataSize), 4, kGfxStreamChunkSize);
}

void GfxDeviceClient::ReservedOp176(int valueCount, const uint64_t* values, const int* valueIndices, int wordCount,
                                    const uint32_t* words, int idCount, const uint64_t* ids, const int* idIndices,
                                    int pairCount, const uint64_t* pairIds, const uint64_t* pairValues,
                                    const int* pairIndices)
{
    const int limit = static_cast<int>(kGfxMaxListEntries);
    // One list over the limit drops the whole call on both paths, so a partial set is never sent.
    if (valueCount > limit || wordCount > limit || idCount > limit || pairCount > limit)
    {
        LogError(FormatString("GfxDevice: more than %d entries in one list are not supported", limit));
        return;
    }
    if (!m_Serialize)
        return m_RealDevice->ReservedOp176(valueCount, values, valueIndices, wordCount, words, idCount, ids, idIndices,
                                           pairCount, pairIds, pairValues, pairIndices);
    WriteCommand(kGfxCmd_ReservedOp176);
    // Each list is its count followed by its entries. With two values the stream holds 2,
    // values[0], valueIndices[0], values[1], valueIndices[1]. The word list below has no index per
    // entry.
    WriteRecord<int32_t>(valueCount);
    for (int i = 0; i < valueCount; ++i)
    {
        WriteRecord(values[i]);
        WriteRecord<int32_t>(valueIndices[i]);
    }
    WriteRecord<int32_t>(wordCount);
    for (int i = 0; i < wordCount; ++i)
        WriteRecord(words[i]);
    WriteRecord<int32_t>(idCount);
    for (int i = 0; i < idCount; ++i)
    {
        WriteRecord(ids[i]);
        WriteRecord<int32_t>(idIndices[i]);
    }
    WriteRecord<int32_t>(pairCount);
    for (int i = 0; i < pairCount; ++i)
    {
        WriteRecord(pairIds[i]);
        WriteRecord(pairValues[i]);
        WriteRecord<int32_t>(pairIndices[i]);
    }
}

void GfxDeviceClient::ReservedOp177(GfxResourceHandle handle, unsigned a, unsigned b, unsigned c)
{
    GfxResourceHandle* cell = reinterpret_cast<GfxResourceHandle*>(handle);
    // A null cell is dropped on both paths. Only the direct path looks inside the cell; the queued
    // one passes its address on.
    if (cell == nullptr)
        return;
    if (!m_Serialize)
        return m_RealDevice->ReservedOp177(*cell, a, b, c);
    WriteCommand(kGfxCmd_ReservedOp177);
    WritePointer(cell);
    WriteRecord<uint32_t>(a);
    WriteRecord<uint32_t>(b);
    WriteRecord<uint32_t>(c);
}

void GfxDeviceClient::ReservedOp178(uint32_t a, uint32_t b, uint32_t c)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp178(a, b, c);
    WriteCommand(kGfxCmd_ReservedOp178);
    WriteRecord(a);
    WriteRecord(b);
    WriteRecord(c);
}

void GfxDeviceClient::ReservedOp179(uint32_t value, uint64_t id, uint32_t offset)
{
    if (!m_Serialize)
        return m_RealDevice->ReservedOp179(value, id, offset);
    WriteCommand(kGfxCmd_ReservedOp179);
    // The stream order follows the parameter order, with the 64-bit id between two 32-bit values.
    WriteRecord(value);
    WriteRecord(id);
    WriteRecord(offset);
}
