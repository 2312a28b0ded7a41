// The OpenGL ES 2.0 device made the way the host makes it, on a headless surfaceless
// context with a packed depth-stencil buffer: the test host stands in for the platform,
// the context's framebuffer is the back buffer and the viewport covers it. Every
// process-wide record the creation touches (device capabilities, extension table and
// extra entry points, the current device) is put back when it goes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"
#include "Tests/Support/HeadlessGLContext.h"

class GfxDeviceClient;

class GLES20TestDevice
{
public:
    GLES20TestDevice() = default;
    ~GLES20TestDevice();
    GLES20TestDevice(const GLES20TestDevice&) = delete;
    GLES20TestDevice& operator=(const GLES20TestDevice&) = delete;

    // False with the reason in error when no context can be made; what was made is
    // still undone on destruction. On a pbuffer the EGL surface (framebuffer 0) is the back
    // buffer, without a depth-stencil buffer.
    bool Create(int width, int height, std::string& error,
                HeadlessGLContext::Target target = HeadlessGLContext::Target::Surfaceless);

    // The device alone, away and made again (capabilities and extension table decided
    // anew); context, host and saved records stay. Creation prints nothing: its console
    // text is kept in CreationText.
    void CreateDevice();
    void DestroyDevice();

    // The threaded form on the same context and host: the device client drives the real
    // device on its render thread through a ring of streamSize bytes (0: the default); the
    // back buffer is registered while the client owns the context. Device() is null then:
    // the real device belongs to the render thread. clientFlags 0 makes the client without a
    // render thread (it calls the real device on this thread).
    bool CreateThreaded(int width, int height, uint32_t streamSize, std::string& error, unsigned clientFlags = 1);
    GfxDeviceClient* Client() const { return m_Client; }
    // What draws: the client in the threaded form, else the device.
    GfxDevice& Gfx() const;

    HeadlessGLContext* Context() const { return m_Context.get(); }
    GLESTestHost* Host() const { return m_Host.get(); }
    GfxDeviceGLES20* Device() const { return m_Device.get(); }
    const DeviceCapabilities& SavedCapabilities() const { return m_SavedCaps; }
    const std::string& CreationText() const { return m_CreationText; }

private:
    std::unique_ptr<HeadlessGLContext> m_Context;
    std::unique_ptr<GLESTestHost> m_Host;
    std::unique_ptr<GfxDeviceGLES20> m_Device;
    bool m_Saved = false;
    DeviceCapabilities m_SavedCaps;
    GLESExtensionTable m_SavedTable;
    GLES2ExtraEntryPoints m_SavedExtra;
    GfxDevice* m_PreviousDevice = nullptr;
    std::string m_CreationText;
    GfxDeviceClient* m_Client = nullptr;
    int m_SavedThreadingMode = 0;
    int32_t m_SavedLastCommandId = 0;
    uint32_t m_StreamSize = 0;
    bool m_ThreadedForm = false;
    unsigned m_ClientFlags = 1;
};
