#include "Tests/Support/GLES30TestDevice.h"

#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Tests/Support/ConsoleCapture.h"

GLES30TestDevice::~GLES30TestDevice()
{
    DestroyDevice();
    m_Host.reset();
    if (m_Saved)
    {
        SetGLExtensionStringFunction(nullptr);
        GetDeviceCapabilities() = m_SavedCaps;
        GetGLES3ExtensionTable() = m_SavedTable;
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

void GLES30TestDevice::CreateDevice()
{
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
    if (m_Device == nullptr)
        return;
    m_Device.reset();
    SetGfxDevice(m_PreviousDevice);
    // Pooled buffers belong to this context; a later context must not be handed their names.
    GetBufferManagerGLES30().ForgetAll();
}
