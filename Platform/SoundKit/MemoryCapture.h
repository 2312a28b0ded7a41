// An output for tests: while installed, every system created afterwards mixes only when
// RenderBlocks asks (on the caller's thread, decoding and callbacks inline), keeps what it mixed,
// logs each kit call with its arguments, and answers chosen calls with a chosen failure.
#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/SoundKit/SoundKit.h"

namespace SoundKit
{
struct KitCall
{
    std::string object;  // "system", a group's name, "sound", "channel", "dsp"
    std::string call;    // name and arguments, "setDSPBufferSize(512, 4)"
};

class MemoryCapture
{
public:
    MemoryCapture() = default;
    ~MemoryCapture();
    MemoryCapture(const MemoryCapture&) = delete;
    MemoryCapture& operator=(const MemoryCapture&) = delete;

    // Installs the capture for systems created from now on (null uninstalls).
    static void Install(MemoryCapture* capture);
    static MemoryCapture* Installed();

    // The next `times` calls of that name (without arguments) answer result; -1 for every one.
    void FailCall(const std::string& name, int result, int times = -1);
    std::vector<KitCall> Calls() const;
    void ClearCalls();
    // Whether the object logged exactly that call.
    bool Logged(const std::string& object, const std::string& call) const;
    // Mixes blocks of the system's DSP buffer length and appends them (interleaved stereo).
    void RenderBlocks(int blocks);
    // Mixes at least that many seconds.
    void RenderSeconds(double seconds);
    std::vector<float> Samples() const;
    void ClearSamples();

    // What the capture's driver reports.
    int drivers = 1;
    int driverSpeakerMode = 2;
    // The system created while installed.
    System* system = nullptr;

    // Called by the kit: logs the call and answers its fault (0 for none).
    int Enter(const std::string& object, const char* name, const std::string& arguments);
    void Append(const float* samples, size_t count);

private:
    mutable std::mutex m_Mutex;
    std::vector<KitCall> m_Calls;
    std::map<std::string, std::pair<int, int>> m_Faults;  // result, calls left (-1 all)
    std::vector<float> m_Samples;
};
}  // namespace SoundKit
