/*
 * Sets up an OpenGL ES 3.0 device on a headless context, either called directly or driven through
 * a threaded client. Create saves the process-wide records and hands over to CreateDevice, which
 * picks the form from m_ThreadedForm; DestroyDevice undoes whichever form exists, and the
 * destructor then puts the records back. The buffer manager is shared by the whole process, so it
 * is emptied each time a device goes.
 */
#include "Tests/Support/GLES30TestDevice.h"

#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceClient.h"
#include "Runtime/gfxdevice/threaded/GfxDeviceWorker.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/ThreadedTestClient.h"

GLES30TestDevice::~GLES30TestDevice()
{
    DestroyDevice();
    m_Host.reset();
    if (m_Saved)
    {
        SetGLExtensionStringFunction(nullptr);
        GetDeviceCapabilities() = m_SavedCaps;
        GetGLES3ExtensionTable() = m_SavedTable;
        // The active table is saved as a pointer, not a copy, and m_Saved guarantees it was set.
        SetActiveGLESExtensionTable(*m_SavedActiveTable);
    }
}

bool GLES30TestDevice::Create(int width, int height, std::string& error)
{
    m_Context = HeadlessGLContext::Create(3, HeadlessGLContext::Target::Surfaceless, width, height, error);
    if (m_Context == nullptr)
        return false;
    if (!m_Context->AttachDepthStencil())
    {
        error = "no packed depth-stencil renderbuffer for the context's framebuffer";
        return false;
    }
    m_Host = std::make_unique<GLESTestHost>(*m_Context);
    m_SavedCaps = GetDeviceCapabilities();
    m_SavedTable = GetGLES3ExtensionTable();
    m_SavedActiveTable = &GetActiveGLESExtensionTable();
    m_PreviousDevice = GetGfxDevicePointer();
    m_Saved = true;
    CreateDevice();
    return true;
}

bool GLES30TestDevice::CreateThreaded(int width, int height, uint32_t streamSize, std::string& error,
                                      unsigned clientFlags)
{
    // These must be set before Create, which calls CreateDevice and so reads them.
    m_ThreadedForm = true;
    m_ClientFlags = clientFlags;
    m_StreamSize = streamSize;
    return Create(width, height, error);
}

GfxDevice& GLES30TestDevice::Gfx() const
{
    // Needs a created device: with neither form present this would dereference null.
    return m_Client != nullptr ? static_cast<GfxDevice&>(*m_Client) : *m_Device;
}

void GLES30TestDevice::CreateDevice()
{
    if (m_ThreadedForm)
    {
        // Saved on each creation, not once in Create, because DestroyDevice restores both and the
        // device may be made again.
        m_SavedThreadingMode = GetGfxThreadingMode();
        m_SavedLastCommandId = lastCommandId.load();
        m_Client = CreateThreadedTestClient(kGfxRendererOpenGLES30, CreateGfxDeviceGLES30, m_ClientFlags, m_StreamSize,
                                            m_CreationText);
        if (m_Client == nullptr)
            return;
        SetGfxDevice(m_Client);
        // Registering the back buffer needs the context on this thread, so ownership is taken just
        // for that call and then given back.
        m_Client->AcquireThreadOwnership();
        m_Host->RegisterBackBufferGLES30();
        m_Client->ReleaseThreadOwnership();
        m_Client->SetViewport(0, 0, m_Context->GetWidth(), m_Context->GetHeight());
        return;
    }
    {
        ConsoleCapture console;
        m_Device.reset(static_cast<GfxDeviceGLES30*>(CreateGfxDeviceGLES30()));
        m_CreationText = console.Text();
    }
    SetGfxDevice(m_Device.get());
    m_Host->RegisterBackBufferGLES30();
    m_Device->SetViewport(0, 0, m_Context->GetWidth(), m_Context->GetHeight());
}

void GLES30TestDevice::DestroyDevice()
{
    if (m_Client != nullptr)
    {
        // The worker joins its thread and destroys the real device here, with the context
        // made current on this thread again.
        delete m_Client;
        m_Client = nullptr;
        SetGfxDevice(m_PreviousDevice);
        SetGfxThreadingMode(m_SavedThreadingMode);
        lastCommandId.store(m_SavedLastCommandId);
        GetBufferManagerGLES30().ForgetAll();
        return;
    }
    if (m_Device == nullptr)
        return;
    // The device is destroyed while it is still the current one; only then does the previous
    // device return.
    m_Device.reset();
    SetGfxDevice(m_PreviousDevice);
    // Pooled buffers belong to this context; a later context must not be handed their names.
    GetBufferManagerGLES30().ForgetAll();
}
