/*
 * Runs a host camera through Play, Pause and Stop and shows its frames as native device textures.
 * Play creates the capture when there is none and shares a heap record with the host.
 * OnCameraFrame marks that record and registers the frame's texture, and the next Update takes
 * over the size and sets the sampler. A CPU copy is made when GetFrameBuffer is called, at most
 * once between two frames. The record belongs to the texture and must outlive the host's capture,
 * so releasing stops the capture first.
 */
#include "Runtime/audio/WebCamTexture.h"

#include <algorithm>

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/math/SaturatingInt.h"
#include "Runtime/core/memory/Allocation.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/graphics/image/TextureFormat.h"
#include "Runtime/handheld/WebCamFrames.h"

namespace web_cam_texture
{
// The untyped list is the vector that GetDevices passes through the host; a null name counts as
// empty.
void AddDevice(void* list, const char* name, bool frontFacing)
{
    auto& devices = *static_cast<std::vector<WebCamDeviceEntry>*>(list);
    const auto taken = [&devices](const std::string& candidate) {
        return std::any_of(devices.begin(), devices.end(),
                           [&candidate](const WebCamDeviceEntry& entry) { return entry.name == candidate; });
    };
    std::string unique = name != nullptr ? name : "";
    // Each candidate is checked against the whole list, so a suffixed name cannot clash with a
    // camera that really has it. "Cam", "Cam", "Cam 1" become "Cam", "Cam 1", "Cam 1 1".
    for (int suffix = 1; taken(unique); ++suffix)
        unique = std::string(name != nullptr ? name : "") + " " + std::to_string(suffix);
    devices.push_back(WebCamDeviceEntry{unique, frontFacing ? 1 : 0});
}

void InstallFrameCallback()
{
    SetWebCamFrameCallback(&WebCamTexture::OnCameraFrame);
}

void RemoveFrameCallback()
{
    // Clears the callback just when it is still this class's own; one installed by other code
    // stays.
    if (GetWebCamFrameCallback() == &WebCamTexture::OnCameraFrame)
        SetWebCamFrameCallback(nullptr);
}
}  // namespace web_cam_texture

void BaseWebCamTexture::SetRequestedFPS(float frameRate)
{
    // Checked at the setter because CreateCapture casts the rate without a test, and casting a
    // float outside the int range is undefined.
    if (!FitsInt32(frameRate))
    {
        LogError("Attempt to set requestedFPS to a value outside the integer range in "
                 "WebCamTexture::SetRequestedFPS ignored!");
        return;
    }
    m_RequestedFPS = frameRate;
}

WebCamTexture::WebCamTexture(MemLabel label, ObjectCreationMode mode) : BaseWebCamTexture(label, mode) {}

WebCamTexture::~WebCamTexture()
{
    // Runs before the base destructor, which then takes the texture off the list and deletes its
    // id from the device.
    ReleaseCapture();
}

void WebCamTexture::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &web_cam_texture::InstallFrameCallback, nullptr,
                             &web_cam_texture::RemoveFrameCallback);
}

std::vector<WebCamDeviceEntry> WebCamTexture::GetDevices()
{
    std::vector<WebCamDeviceEntry> devices;
    // A host without this member yields an empty list. The vector is a local, so the host has to
    // make its AddDevice calls before enumerate returns.
    if (auto enumerate = GetDarevHostCallbacks().DarevCameraCaptureEnumerateDevices)
        enumerate(&devices, &web_cam_texture::AddDevice);
    return devices;
}

int WebCamTexture::FindDevice(const std::string& name)
{
    // Lists the cameras afresh on each call, so the index fits the host's list of this moment and
    // is best used at once.
    const std::vector<WebCamDeviceEntry> devices = GetDevices();
    if (!name.empty())
    {
        // Compares with the names made unique: "Cam 1" finds the second of two cameras that both
        // report "Cam".
        for (size_t i = 0; i < devices.size(); ++i)
            if (devices[i].name == name)
                return static_cast<int>(i);
        LogError("Cannot find webcam device " + name + ".");
        return -1;
    }
    if (devices.empty())
    {
        LogError("No available webcams are found. Either there is no webcam connected, or they are all in use by other "
                 "applications (like Skype).");
        return -1;
    }
    return 0;
}

void WebCamTexture::CreateCapture()
{
    // Frames live in the host's native textures, so the base class must not make its padded
    // buffer. This stays off even if no camera is found.
    m_UsesFrameBuffer = false;
    const int index = FindDevice(m_DeviceName);
    if (index < 0)
        return;
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    // Made before the capture because the host receives its address as user data and hands it back
    // with each frame.
    m_Capture = new CaptureRecord();
    // OnCameraFrame is static and sees nothing but the record, so the record has to carry the id.
    m_Capture->textureID = m_TexID;
    // The rate's setter let in only rates whose truncation is an int.
    if (host.DarevCameraCaptureCreate != nullptr)
        m_Capture->capture = host.DarevCameraCaptureCreate(index, m_RequestedWidth, m_RequestedHeight,
                                                           static_cast<int>(m_RequestedFPS), m_Capture);
    m_HasCapture = m_Capture->capture != nullptr;
    if (!m_HasCapture)
    {
        // No capture keeps no record: a later Play tries again with a new one.
        delete m_Capture;
        m_Capture = nullptr;
        Stop();
        return;
    }
    // From here the id names the capture's frame textures: a texture of the engine's own under
    // it goes first, or its device memory would be lost when the first frame replaces it.
    if (IsGfxDeviceCreated() && m_TexID != 0)
        GetRealGfxDevice().DeleteTexture(m_TexID);
}

void WebCamTexture::ReleaseCapture()
{
    if (m_Capture == nullptr)
        return;
    // The host goes first: it was given the record's address, which must stay valid until the
    // capture has stopped.
    if (m_Capture->capture != nullptr)
        if (auto stop = GetDarevHostCallbacks().DarevCameraCaptureStop)
            stop(m_Capture->capture);
    // The host released its frame textures with the capture. The device forgets the id's name
    // (and the units it is bound to) now, while the name is still unused: deleting the texture
    // later could otherwise reach a name the driver has handed out again.
    if (m_Capture->nativeTexture != 0 && IsGfxDeviceCreated() && m_TexID != 0)
        GetRealGfxDevice().DeleteTexture(m_TexID);
    delete m_Capture;
    m_Capture = nullptr;
    m_HasCapture = false;
}

void WebCamTexture::OnCameraFrame(uintptr_t nativeTexture, void* record)
{
    auto* capture = static_cast<CaptureRecord*>(record);
    if (capture == nullptr)
        return;
    capture->nativeTexture = nativeTexture;
    // The two flags serve two readers: newFrame lets the next Update run, and clearing
    // bufferCurrent makes the next GetFrameBuffer copy again.
    capture->newFrame = 1;
    capture->bufferCurrent = 0;
    if (IsGfxDeviceCreated())
        GetRealGfxDevice().RegisterNativeTexture(capture->textureID, reinterpret_cast<void*>(nativeTexture));
}

void WebCamTexture::Update()
{
    // newFrame is a flag and not a count, so several frames between two updates are handled as
    // one, with the latest texture registered.
    if (!m_HasCapture || m_Capture->newFrame == 0)
        return;
    if (auto getSize = GetDarevHostCallbacks().DarevCameraCaptureGetSize)
        getSize(m_Capture->capture, &m_VideoWidth, &m_VideoHeight);
    // Zero means that nothing has sized the texture yet, so the first frame does. Texture, padded
    // and video sizes become equal, which leaves no border.
    if (m_PaddedWidth == 0 || m_PaddedHeight == 0)
    {
        m_TextureWidth = m_PaddedWidth = m_VideoWidth;
        m_TextureHeight = m_PaddedHeight = m_VideoHeight;
    }
    // In OpenGL, filter and wrap modes belong to the texture object, and a frame may bring a
    // different one, so they are set for each new frame. Metal keeps sampler state apart from
    // textures.
    if (IsGfxDeviceCreated() && GetRealGfxDevice().GetRenderer() != kGfxRendererMetal)
    {
        GfxDevice& device = GetRealGfxDevice();
        device.SetTexture(kShaderFragment, 0, 0, m_TexID, 2, 0.0f);
        device.SetTextureParams(m_TexID, 2, kTexFilterBilinear, kTexWrapClamp, 1, false, GetDeviceColorSpace());
    }
    m_UpdatedThisFrame = true;
    m_Capture->newFrame = 0;
}

void WebCamTexture::Play()
{
    // A paused capture still exists and is started again; after Stop there is none, so a new one
    // is created.
    if (!m_HasCapture)
        CreateCapture();
    if (m_HasCapture)
        if (auto start = GetDarevHostCallbacks().DarevCameraCaptureStart)
            start(m_Capture->capture);
    m_IsPlaying = true;
}

// Keeps the capture and its record, unlike Stop, so the last frame remains registered.
void WebCamTexture::Pause()
{
    if (m_HasCapture)
        if (auto pause = GetDarevHostCallbacks().DarevCameraCapturePause)
            pause(m_Capture->capture);
    m_IsPlaying = false;
}

void WebCamTexture::Stop()
{
    // ReleaseCapture clears m_HasCapture, so a second Stop changes no more than the playing flag.
    if (m_HasCapture)
    {
        ReleaseCapture();
        FreeFrameBuffer();
    }
    m_IsPlaying = false;
}

// Copies the camera's frame on demand. The result can be null, and the pointer lasts until a
// change of size or Stop frees the buffer.
uint32_t* WebCamTexture::GetFrameBuffer()
{
    if (!m_HasCapture)
        return m_FrameBuffer;
    // The copy still matches the latest frame, so repeated calls between frames cost no further
    // read.
    if (m_Capture->bufferCurrent != 0)
        return m_FrameBuffer;
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    if (host.DarevCameraCaptureGetSize == nullptr || host.DarevCameraCaptureReadToMemory == nullptr)
        return m_FrameBuffer;
    host.DarevCameraCaptureGetSize(m_Capture->capture, &m_VideoWidth, &m_VideoHeight);
    // No frame has arrived yet: nothing to read.
    if (m_VideoWidth <= 0 || m_VideoHeight <= 0)
        return nullptr;
    // The buffer is reused while the size holds. A change from 640 x 480 to 1280 x 720 replaces
    // 1228800 bytes with 3686400.
    if (m_FrameBuffer == nullptr || m_TextureWidth != m_VideoWidth || m_TextureHeight != m_VideoHeight)
    {
        m_TextureWidth = m_PaddedWidth = m_VideoWidth;
        m_TextureHeight = m_PaddedHeight = m_VideoHeight;
        FreeFrameBuffer();
        // Unbordered: the block is the buffer.
        m_FrameBlock = static_cast<uint32_t*>(AllocateWithLabel(static_cast<uint64_t>(m_VideoWidth) * m_VideoHeight * 4,
                                                                16, kMemTexture, 0, __FILE__, __LINE__));
        m_FrameBuffer = m_FrameBlock;
        if (m_FrameBuffer == nullptr)
            return nullptr;
    }
    host.DarevCameraCaptureReadToMemory(m_Capture->capture, m_FrameBuffer, m_VideoWidth, m_VideoHeight);
    // Set after the read, so the early returns above leave it at zero and the next call tries
    // again.
    m_Capture->bufferCurrent = 1;
    return m_FrameBuffer;
}

int WebCamTexture::GetRotationDegrees()
{
    auto rotation = GetDarevHostCallbacks().DarevCameraCaptureVideoRotationDeg;
    // m_Capture is null without a capture, so m_HasCapture is tested before it is used; the answer
    // is then 0.
    return m_HasCapture && rotation != nullptr ? rotation(m_Capture->capture) : 0;
}

bool WebCamTexture::IsMirroredVertically()
{
    auto flipped = GetDarevHostCallbacks().DarevCameraCaptureIsFlipped;
    return m_HasCapture && flipped != nullptr && flipped(m_Capture->capture);
}

int WebCamTexture::GetFrameFormat() const
{
    // ExtractImage describes the buffer by this format, so the host's copy has to be in this byte
    // order and not the base class's ARGB32.
    return kTexFormatBGRA32;
}

bool WebCamTexture::ApproveReadable(bool readable)
{
    // While playing, the request is refused whichever value is asked for.
    if (m_IsPlaying)
    {
        LogError("Can't change readable state while already playing.");
        return false;
    }
    auto cacheSupported = GetDarevHostCallbacks().DarevCameraCaptureTextureCacheSupported;
    // Turning readable on is accepted with any host; turning it off needs the host to report
    // texture cache support, and a missing callback counts as none.
    if (readable || (cacheSupported != nullptr && cacheSupported()))
        return true;
    LogWarning("Can't change readable state because CVOpenGLESTextureCache is not supported.");
    return false;
}
