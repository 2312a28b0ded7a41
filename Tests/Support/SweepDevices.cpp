#include "Tests/Support/SweepDevices.h"

#include "Tests/Support/GLES20TestDevice.h"
#include "Tests/Support/GLES30TestDevice.h"
#include "Tests/Support/MetalTestHost.h"
#include "Tests/Support/RecordingGfxDevice.h"

namespace
{
// Small surfaces: the sweep uploads, it does not draw.
constexpr int kSurfaceSize = 32;
}

void ForEachSweepDevice(const std::function<void(const SweepDevice&)>& body, std::string& skipped)
{
    {
        ScopedRecordingGfxDevice device;
        body({"recording", 0, kSweepDeviceCount, true});
    }
    std::string error;
    {
        GLES20TestDevice device;
        if (device.Create(kSurfaceSize, kSurfaceSize, error))
            body({"OpenGL ES 2.0", 1, kSweepDeviceCount, true});
        else
            skipped += " OpenGL ES 2.0 (" + error + ")";
    }
    {
        GLES30TestDevice device;
        if (device.Create(kSurfaceSize, kSurfaceSize, error))
            body({"OpenGL ES 3.0", 2, kSweepDeviceCount, false});
        else
            skipped += " OpenGL ES 3.0 (" + error + ")";
    }
    {
        GLES20TestDevice device;
        if (device.CreateThreaded(kSurfaceSize, kSurfaceSize, 0, error))
            body({"threaded OpenGL ES 2.0", 3, kSweepDeviceCount, true});
        else
            skipped += " threaded OpenGL ES 2.0 (" + error + ")";
    }
    {
        MetalTestHost host(kSurfaceSize, kSurfaceSize);
        if (host.CreateDevice())
            body({"Metal", 4, kSweepDeviceCount, false});
        else
            skipped += " Metal (no device)";
    }
}
