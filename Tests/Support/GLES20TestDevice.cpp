/*
 * Brings up context, host and device in that order, saving the process-wide records just before
 * the device changes them. Teardown destroys the device first, then restores the records and drops
 * the host; the context, the first member declared, goes last.
 */
#include "Tests/Support/GLES20TestDevice.h"

#include "Tests/Support/ConsoleCapture.h"

GLES20TestDevice::~GLES20TestDevice()
{
    DestroyDevice();
    // Stays false when Create failed before saving, so empty records never overwrite the real
    // ones.
    if (m_Saved)
    {
        SetGLExtensionStringFunction(nullptr);
        GetDeviceCapabilities() = m_SavedCaps;
        GetGLES2ExtensionTable() = m_SavedTable;
        GetGLES2ExtraEntryPoints() = m_SavedExtra;
    }
    m_Host.reset();
}

bool GLES20TestDevice::Create(int width, int height, std::string& error, HeadlessGLContext::Target target)
{
    m_Context = HeadlessGLContext::Create(2, target, width, height, error);
    if (m_Context == nullptr)
        return false;
    if (target == HeadlessGLContext::Target::Surfaceless && !m_Context->AttachDepthStencil())
    {
        error = "no packed depth-stencil renderbuffer for the context's framebuffer";
        return false;
    }
    m_Host = std::make_unique<GLESTestHost>(*m_Context);
    m_SavedCaps = GetDeviceCapabilities();
    m_SavedTable = GetGLES2ExtensionTable();
    m_SavedExtra = GetGLES2ExtraEntryPoints();
    m_PreviousDevice = GetGfxDevicePointer();
    m_Saved = true;
    CreateDevice();
    return true;
}

void GLES20TestDevice::CreateDevice()
{
    {
        ConsoleCapture console;
        m_Device.reset(static_cast<GfxDeviceGLES20*>(CreateGfxDeviceGLES20()));
        m_CreationText = console.Text();
    }
    SetGfxDevice(m_Device.get());
    m_Host->RegisterBackBufferGLES20();
    m_Device->SetViewport(0, 0, m_Context->GetWidth(), m_Context->GetHeight());
}

void GLES20TestDevice::DestroyDevice()
{
    // Lets the destructor follow an explicit DestroyDevice or a failed Create.
    if (m_Device == nullptr)
        return;
    m_Device.reset();
    SetGfxDevice(m_PreviousDevice);
}
