// WebCamTexture (class 158): a video texture showing a device camera. The host captures the
// camera (its DarevHostCallbacks camera members; without them there are no cameras) and hands
// each frame to the device as a native texture under the texture's id (OnCameraFrame, on the
// main thread); reading the frame copies it into memory. Uses the video texture base, the device
// and the host's callbacks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/audio/VideoTexture.h"

// A camera as the texture lists it: its name made unique in the list, and whether it faces the
// user (flag 1), the fields of the script side's WebCamDevice.
struct WebCamDeviceEntry
{
    std::string name;
    int32_t flags = 0;
};

class BaseWebCamTexture : public BaseVideoTexture
{
public:
    using BaseVideoTexture::BaseVideoTexture;

    void SetRequestedWidth(int width) { m_RequestedWidth = width; }
    void SetRequestedHeight(int height) { m_RequestedHeight = height; }
    // The host takes the rate truncated to an int: one whose truncation is no 32-bit integer (NaN,
    // infinite, 2^31 or more) is refused with an error and the rate before stays.
    void SetRequestedFPS(float frameRate);
    // Empty: the first camera.
    void SetDevice(const std::string& name) { m_DeviceName = name; }
    int GetRequestedWidth() const { return m_RequestedWidth; }
    int GetRequestedHeight() const { return m_RequestedHeight; }
    float GetRequestedFPS() const { return m_RequestedFPS; }
    const std::string& GetDevice() const { return m_DeviceName; }

protected:
    int m_RequestedWidth = 0;
    int m_RequestedHeight = 0;
    float m_RequestedFPS = 0.0f;
    std::string m_DeviceName;
};

class WebCamTexture : public BaseWebCamTexture
{
    DECLARE_OBJECT_CLASS(WebCamTexture, Texture, 158, false)

public:
    // Shared with the host's capture as its user data.
    struct CaptureRecord
    {
        void* capture = nullptr;
        uintptr_t nativeTexture = 0;
        TextureID textureID = 0;
        uint8_t newFrame = 0;
        uint8_t bufferCurrent = 0;
    };

    WebCamTexture(MemLabel label, ObjectCreationMode mode);
    ~WebCamTexture() override;
    static void RegisterClassCallbacks();

    uint32_t* GetFrameBuffer() override;
    void Update() override;
    void Play() override;
    void Pause() override;
    void Stop() override;
    int GetRotationDegrees() override;
    bool IsMirroredVertically() override;
    int GetFrameFormat() const override;
    bool ApproveReadable(bool readable) override;
    bool HasCapture() const { return m_HasCapture; }

    // The cameras in the host's order, names made unique (" 1", " 2" ... after a repeated name).
    static std::vector<WebCamDeviceEntry> GetDevices();
    // The index of the named camera (the first for an empty name), or -1 after the logged error.
    static int FindDevice(const std::string& name);
    // The host's frame callback: the frame's native texture now stands under the record's id.
    static void OnCameraFrame(uintptr_t nativeTexture, void* record);

private:
    void CreateCapture();
    void ReleaseCapture();

    bool m_HasCapture = false;
    CaptureRecord* m_Capture = nullptr;
};
