/*
 * Keeps a recorded run of graphics commands as plain bytes, with a list of patches marking the
 * places whose values must be looked up afresh at each call. When the client is serializing, Call
 * writes the list's pointer and the current values to the stream, and ReadPatchValues puts them
 * into the bytes in the same order. Otherwise ApplyPatches writes them into the bytes directly and
 * the worker replays the list at once. Either way the client's own fog and shader state is then
 * brought in line with what the list sets. Lists are reference counted and hold references to the
 * lists they call.
 */
#include "Runtime/gfxdevice/threaded/ThreadedDisplayList.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/threads/ThreadedStreamBuffer.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnv.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"

namespace
{
// Used for a matrix patch that finds no usable value, where zeros would collapse the geometry.
constexpr float kPatchIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
// The binding's head (texture, unit, bias) and its flags word: what a refresh replaces.
constexpr size_t kBindingHeadBytes = offsetof(TexEnvBinding, flags);
// The streamed part of a binding. WritePatchValues and ReadPatchValues must agree on it, and it
// has to cover the head plus the two flag bytes behind it.
constexpr size_t kBindingItemBytes = 24;
constexpr size_t kMatrixOffset = offsetof(TexEnvBinding, matrix);
// The recorded flags keep this bit: the device's own note, not the slot's.
constexpr uint16_t kRecordedFlagsBit = 0x100;

// The patch's own source pointer wins. Without one the value is looked up by name, and if that
// fails too the result is 0. The vector and handle versions follow the same steps.
void CurrentFloat(const GfxPatch& patch, float* out)
{
    const float* value = static_cast<const float*>(patch.source);
    if (value == nullptr)
        value = ShaderLab::PropertySheet::FindFloatSource(nullptr, patch.nameId).value;
    *out = value != nullptr ? *value : 0.0f;
}

void CurrentVector(const GfxPatch& patch, float* out)
{
    const float* value = static_cast<const float*>(patch.source);
    if (value == nullptr)
        value = ShaderLab::PropertySheet::FindVectorSource(nullptr, patch.nameId).value;
    if (value != nullptr)
        memcpy(out, value, 16);
    else
        std::fill(out, out + 4, 0.0f);
}

// An array found by name counts only if it has at least 16 values, because 64 bytes are copied:
// one of 12 floats gives the identity. A direct source is not measured, so it must point at 16
// floats.
void CurrentMatrix(const GfxPatch& patch, float* out)
{
    const float* value = static_cast<const float*>(patch.source);
    if (value == nullptr)
    {
        const FloatArrayLookup found = ShaderLab::PropertySheet::FindFloatArraySource(nullptr, patch.nameId, 16);
        value = found.values != nullptr && found.count >= 16 ? found.values : nullptr;
    }
    memcpy(out, value != nullptr ? value : kPatchIdentity, 64);
}

void CurrentHandle(const GfxPatch& patch, uint64_t* out)
{
    const uint64_t* value = static_cast<const uint64_t*>(patch.source);
    if (value == nullptr)
        value = ShaderLab::PropertySheet::FindHandleSource(nullptr, patch.nameId);
    *out = value != nullptr ? *value : 0;
}

// A patch without a slot leaves out as the caller declared it.
void CurrentBinding(const GfxTexturePatch& patch, TexEnvBinding& out)
{
    if (patch.slot != nullptr)
        patch.slot->PrepareBinding(0, patch.matrixNameId, &ShaderLab::GetGlobalPropertySheet(), out);
}
} // namespace

// Returns an offset and not a pointer, since later growth can move the bytes: with 40 bytes
// present, adding 12 returns 40. The data must not lie inside bytes itself, because the insert may
// reallocate.
size_t PatchableData::AppendBytes(const uint8_t* data, size_t size)
{
    const size_t offset = bytes.size();
    bytes.insert(bytes.end(), data, data + size);
    return offset;
}

// No counts or tags are written. ReadPatchValues walks the same patch lists, so the order of the
// groups, the sizes and the alignments must match in both.
void PatchableData::WritePatchValues(ThreadedStreamBuffer& stream) const
{
    for (const GfxPatch& patch : patches.floatPatches)
        CurrentFloat(patch, static_cast<float*>(stream.GetWritePointer(4, 4)));
    for (const GfxPatch& patch : patches.vectorPatches)
        CurrentVector(patch, static_cast<float*>(stream.GetWritePointer(16, 4)));
    for (const GfxPatch& patch : patches.arrayPatches)
        CurrentMatrix(patch, static_cast<float*>(stream.GetWritePointer(64, 4)));
    for (const GfxTexturePatch& patch : patches.texturePatches)
    {
        // Bit 1 of the patch flags sends the binding's head and bit 2 its matrix. With both set,
        // 24 and then 64 bytes are written.
        TexEnvBinding binding;
        CurrentBinding(patch, binding);
        if (patch.flags & 1)
            memcpy(stream.GetWritePointer(kBindingItemBytes, 8), &binding, kBindingItemBytes);
        if (patch.flags & 2)
            memcpy(stream.GetWritePointer(64, 4), binding.matrix, 64);
    }
    for (const GfxPatch& patch : patches.bufferPatches)
        CurrentHandle(patch, static_cast<uint64_t*>(stream.GetWritePointer(8, 8)));
}

void PatchableData::ReadPatchValues(ThreadedStreamBuffer& stream)
{
    // The value is taken from the stream before the bounds are checked, so a patch that does not
    // fit is dropped without shifting the values behind it.
    auto readInto = [&](size_t offset, uint32_t size, uint32_t alignment) {
        const void* value = stream.GetReadPointer(size, alignment);
        if (value != nullptr && offset + size <= bytes.size())
            memcpy(bytes.data() + offset, value, size);
    };
    for (const GfxPatch& patch : patches.floatPatches)
        readInto(patch.offset, 4, 4);
    for (const GfxPatch& patch : patches.vectorPatches)
        readInto(patch.offset, 16, 4);
    for (const GfxPatch& patch : patches.arrayPatches)
        readInto(patch.offset, 64, 4);
    for (const GfxTexturePatch& patch : patches.texturePatches)
    {
        if (patch.flags & 1)
        {
            const uint8_t* value = static_cast<const uint8_t*>(stream.GetReadPointer(kBindingItemBytes, 8));
            if (value != nullptr && patch.offset + kMatrixOffset <= bytes.size())
            {
                uint8_t* record = bytes.data() + patch.offset;
                uint16_t recordedFlags;
                uint16_t streamedFlags;
                memcpy(&recordedFlags, record + kBindingHeadBytes, 2);
                memcpy(&streamedFlags, value + kBindingHeadBytes, 2);
                memcpy(record, value, kBindingHeadBytes);
                // The new flags are taken except for the kept bit, which comes from the record:
                // recorded 0x101 and streamed 0x002 give 0x102.
                const uint16_t flags = (streamedFlags & ~kRecordedFlagsBit) | (recordedFlags & kRecordedFlagsBit);
                memcpy(record + kBindingHeadBytes, &flags, 2);
            }
        }
        if (patch.flags & 2)
            readInto(patch.offset + kMatrixOffset, 64, 4);
    }
    for (const GfxPatch& patch : patches.bufferPatches)
        readInto(patch.offset, 8, 8);
}

// Does the work of WritePatchValues and ReadPatchValues in one step, without a stream. The values
// are overwritten in place, so the bytes can be patched again at the next call.
void PatchableData::ApplyPatches()
{
    // A patch has to fit whole: 16 bytes at offset 20 of a 32-byte list would end at 36 and are
    // left out.
    auto fits = [&](size_t offset, size_t size) { return offset + size <= bytes.size(); };
    for (const GfxPatch& patch : patches.floatPatches)
    {
        float value;
        CurrentFloat(patch, &value);
        if (fits(patch.offset, 4))
            memcpy(bytes.data() + patch.offset, &value, 4);
    }
    for (const GfxPatch& patch : patches.vectorPatches)
    {
        float value[4];
        CurrentVector(patch, value);
        if (fits(patch.offset, 16))
            memcpy(bytes.data() + patch.offset, value, 16);
    }
    for (const GfxPatch& patch : patches.arrayPatches)
    {
        float value[16];
        CurrentMatrix(patch, value);
        if (fits(patch.offset, 64))
            memcpy(bytes.data() + patch.offset, value, 64);
    }
    for (const GfxTexturePatch& patch : patches.texturePatches)
    {
        // The whole binding must fit, even if the patch replaces just its head or just its matrix.
        if (!fits(patch.offset, sizeof(TexEnvBinding)))
            continue;
        TexEnvBinding binding;
        CurrentBinding(patch, binding);
        uint8_t* record = bytes.data() + patch.offset;
        if (patch.flags & 1)
        {
            uint16_t recordedFlags;
            memcpy(&recordedFlags, record + kBindingHeadBytes, 2);
            binding.flags = (binding.flags & ~kRecordedFlagsBit) | (recordedFlags & kRecordedFlagsBit);
            // Copying stops after the flags word, so the rest of the record keeps its recorded
            // content unless the matrix is replaced below.
            memcpy(record, &binding, kBindingHeadBytes + 2);
        }
        if (patch.flags & 2)
            memcpy(record + kMatrixOffset, binding.matrix, 64);
    }
    for (const GfxPatch& patch : patches.bufferPatches)
    {
        uint64_t value;
        CurrentHandle(patch, &value);
        if (fits(patch.offset, 8))
            memcpy(bytes.data() + patch.offset, &value, 8);
    }
}

ThreadedDisplayList::ThreadedDisplayList(const uint8_t* bytes, size_t size, const RecordingLevel& level)
{
    m_Commands.bytes.assign(bytes, bytes + size);
    m_Commands.patches = level.patches;
    // The pointers are taken over without a Retain, because Call already took a reference when it
    // added each list to the recording level. The destructor gives those references back.
    m_CalledLists = level.calledLists;
    m_HasShaderFlags = level.shadersSet;
    std::copy(level.shaderActive, level.shaderActive + kShaderTypeCount, m_ShaderFlags);
    // A position of zero or more is the offset of a fog record in the command bytes. It is turned
    // into an offset in m_FogCopy, which is still empty, so a record at 120 ends up at 0. Negative
    // positions are states and are kept for UpdateClientState.
    if (level.fogRecordPosition >= 0)
        m_FogState = static_cast<int32_t>(CopyFogParams(static_cast<size_t>(level.fogRecordPosition),
                                                        sizeof(GfxCmdEnableFog)));
    else
        m_FogState = level.fogRecordPosition;
}

// Copies a stretch of the commands together with the patches that fall inside it, moved to the new
// place. With offset 200, length 64 and landing 0, a patch at 212 becomes 12, while one at 264
// lies outside. Texture patches are not carried over.
size_t ThreadedDisplayList::CopyFogParams(size_t offset, size_t length)
{
    if (offset + length > m_Commands.bytes.size())
        return 0;
    const size_t landing = m_FogCopy.AppendBytes(m_Commands.bytes.data() + offset, length);
    auto copyInside = [&](const std::vector<GfxPatch>& from, std::vector<GfxPatch>& to) {
        for (GfxPatch patch : from)
        {
            if (patch.offset >= offset && patch.offset < offset + length)
            {
                patch.offset = patch.offset - offset + landing;
                to.push_back(patch);
            }
        }
    };
    copyInside(m_Commands.patches.floatPatches, m_FogCopy.patches.floatPatches);
    copyInside(m_Commands.patches.vectorPatches, m_FogCopy.patches.vectorPatches);
    copyInside(m_Commands.patches.arrayPatches, m_FogCopy.patches.arrayPatches);
    copyInside(m_Commands.patches.bufferPatches, m_FogCopy.patches.bufferPatches);
    return landing;
}

ThreadedDisplayList::~ThreadedDisplayList()
{
    for (ThreadedDisplayList* called : m_CalledLists)
        called->Release();
}

void ThreadedDisplayList::Release()
{
    // fetch_sub returns the count before the decrease, so 1 marks the last reference. The
    // acquire-release order lets the deleting thread see what other holders wrote before letting
    // go. The caller must not use the list afterwards.
    if (m_ReferenceCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void ThreadedDisplayList::Call()
{
    GfxDeviceClient& client = static_cast<GfxDeviceClient&>(GetGfxDevice());
    if (client.IsSerializing())
    {
        // The reference is taken before the bare pointer enters the stream, so the list survives
        // if its owner releases it before the command is replayed. During a recording, the list
        // being recorded holds this reference.
        Retain();
        if (client.IsRecordingList())
            client.GetCurrentLevel().calledLists.push_back(this);
        client.WriteCommand(kGfxCmd_DisplayList_Call);
        client.WritePointer(this);
        // Values are looked up now, at the time of the call, so a property changed later does not
        // alter this replay.
        m_Commands.WritePatchValues(client.GetCurrentStream());
    }
    else if (GfxDeviceWorker* worker = client.GetWorker())
    {
        // The replay reads the list's own bytes, so they have to be patched first.
        m_Commands.ApplyPatches();
        worker->CallImmediate(this);
    }
    else
    {
        LogError("ThreadedDisplayList: no worker to replay the list");
    }
    UpdateClientState(client);
}

// Works from the separate fog copy, which has its own bytes and patches. The client can thus
// refresh its fog without touching m_Commands, whose bytes ReadPatchValues overwrites for a
// serialized call.
void ThreadedDisplayList::UpdateClientState(GfxDeviceClient& client)
{
    if (!m_FogCopy.bytes.empty())
        m_FogCopy.ApplyPatches();
    // -2 means that the list switches fog off, and zero or more is an offset into the fog copy.
    // Other negative values leave the client's fog state alone.
    if (m_FogState == -2)
    {
        client.SetFogDisabledState();
    }
    else if (m_FogState >= 0)
    {
        GfxCmdEnableFog fog;
        // The record sits at a byte offset, so it is copied into a properly aligned local instead
        // of being read in place.
        memcpy(&fog, m_FogCopy.bytes.data() + m_FogState, sizeof(fog));
        client.SetFogState(fog);
    }
    // A list that set no shaders must leave the client's flags as they were.
    if (m_HasShaderFlags)
        client.SetShaderActiveFlags(m_ShaderFlags);
}
