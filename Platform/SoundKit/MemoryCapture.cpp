/*
 * Logs kit calls, injects chosen failures and keeps mixed samples for the capture held in one
 * atomic pointer. Enter records a call and then answers with the fault that FailCall stored under
 * its name. RenderBlocks pulls blocks from the system's mixer and passes them to Append. One mutex
 * guards the log, the faults and the samples, and rendering does nothing until `system` is set.
 */
#include "Platform/SoundKit/MemoryCapture.h"

#include <atomic>
#include <cmath>

#include "Platform/SoundKit/SoundKitInternal.h"

namespace SoundKit
{
namespace
{
std::atomic<MemoryCapture*> g_InstalledCapture{nullptr};
}

MemoryCapture::~MemoryCapture()
{
    MemoryCapture* self = this;
    // Clears the pointer only if it still names this capture, so one installed later stays. The
    // exchange overwrites its expected value on failure, hence the local copy.
    g_InstalledCapture.compare_exchange_strong(self, nullptr);
}

void MemoryCapture::Install(MemoryCapture* capture) { g_InstalledCapture = capture; }

MemoryCapture* MemoryCapture::Installed() { return g_InstalledCapture; }

void MemoryCapture::FailCall(const std::string& name, int result, int times)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Replaces an earlier fault of the same name, including its remaining count.
    m_Faults[name] = {result, times};
}

std::vector<KitCall> MemoryCapture::Calls() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Calls;
}

void MemoryCapture::ClearCalls()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Calls.clear();
}

bool MemoryCapture::Logged(const std::string& object, const std::string& call) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const KitCall& entry : m_Calls)
        if (entry.object == object && entry.call == call)
            return true;
    return false;
}

int MemoryCapture::Enter(const std::string& object, const char* name, const std::string& arguments)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    // Logged before the fault lookup, so a call that is made to fail appears in the log too.
    m_Calls.push_back({object, std::string(name) + "(" + arguments + ")"});
    auto fault = m_Faults.find(name);
    if (fault == m_Faults.end() || fault->second.second == 0)
        return kOk;
    // A positive count runs down to 0, after which the entry stays but answers kOk. A negative
    // count is never changed and so fails every time.
    if (fault->second.second > 0)
        --fault->second.second;
    return fault->second.first;
}

void MemoryCapture::Append(const float* samples, size_t count)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Samples.insert(m_Samples.end(), samples, samples + count);
}

void MemoryCapture::RenderBlocks(int blocks)
{
    if (system == nullptr || system->m_Impl == nullptr)
        return;
    SystemImpl& impl = *system->m_Impl;
    std::vector<float> block;
    for (int i = 0; i < blocks; ++i)
    {
        // The buffer is sized again for each block from the current DSP buffer length.
        block.resize(static_cast<size_t>(impl.dspBufferLength) * kMixChannels);
        impl.MixBlock(block.data());
        Append(block.data(), block.size());
    }
}

void MemoryCapture::RenderSeconds(double seconds)
{
    if (system == nullptr || system->m_Impl == nullptr)
        return;
    double frames = seconds * kMixRate;
    // Rounds up to whole blocks: 1000 frames with a 512-frame buffer make 2 blocks.
    RenderBlocks(static_cast<int>(std::ceil(frames / system->m_Impl->dspBufferLength)));
}

std::vector<float> MemoryCapture::Samples() const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Samples;
}

void MemoryCapture::ClearSamples()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Samples.clear();
}
}  // namespace SoundKit
