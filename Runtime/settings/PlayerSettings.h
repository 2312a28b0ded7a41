// PlayerSettings: the global manager of the project's player options (names, default screen
// size and orientation, allowed auto-rotations, rendering path and colour space, display
// buffers, default cursor) and the many per-platform switches this player only carries along.
// The host reads its values through the getters below.
#pragma once

#include <cstdint>
#include <string>

#include "Runtime/core/objects/GameManager.h"
#include "Runtime/core/objects/PPtr.h"
#include "Runtime/imgui/GUIStyle.h"
#include "Runtime/serialize/SerializeMacros.h"
#include "Runtime/serialize/SerializeTraits.h"

struct AspectRatios
{
    bool fourThree = true;
    bool fiveFour = true;
    bool sixteenTen = true;
    bool sixteenNine = true;
    bool others = true;

    DECLARE_SERIALIZE(AspectRatios)
};

template <class TransferFunction>
void AspectRatios::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(fourThree, "4:3");
    transfer.Transfer(fiveFour, "5:4");
    transfer.Transfer(sixteenTen, "16:10");
    transfer.Transfer(sixteenNine, "16:9");
    transfer.Transfer(others, "Others");
    transfer.Align();
}

class PlayerSettings : public GlobalGameManager
{
    DECLARE_OBJECT_CLASS(PlayerSettings, GlobalGameManager, 129, false)
    DECLARE_OBJECT_SERIALIZE()

public:
    PlayerSettings(MemLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}
    static void RegisterClassCallbacks();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    // Orientation 0 portrait, 1 upside down, 2 landscape right, 3 landscape left; any other
    // value is logged and answers false.
    bool GetAutorotationAllowed(int orientation) const;
    // The stored colour space when the device renders linear, else gamma (0).
    int GetValidatedColorSpace() const;
    int GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    // Hands the default cursor to the cursor owner (when one is installed and a device exists).
    void ApplyDefaultCursor() const;

    bool AndroidProfiler = false;
    int32_t defaultScreenOrientation = 4;
    int32_t targetDevice = 2;
    int32_t targetGlesGraphics = 1;
    int32_t targetIOSGraphics = -1;
    int32_t targetResolution = 0;
    int32_t accelerometerFrequency = 60;
    std::string companyName;
    std::string productName;
    PPtr<Texture2D> defaultCursor;
    Vector2f cursorHotspot;
    int32_t defaultScreenWidth = 1024;
    int32_t defaultScreenHeight = 768;
    int32_t defaultScreenWidthWeb = 960;
    int32_t defaultScreenHeightWeb = 600;
    int32_t m_RenderingPath = 1;
    int32_t m_MobileRenderingPath = 1;
    int32_t m_ActiveColorSpace = 0;
    bool m_MTRendering = true;
    bool m_MobileMTRendering = false;
    bool m_UseDX11 = true;
    bool m_Stereoscopic3D = false;
    int32_t iosShowActivityIndicatorOnLoading = -1;
    int32_t androidShowActivityIndicatorOnLoading = -1;
    int32_t displayResolutionDialog = 1;
    bool allowedAutorotateToPortrait = true;
    bool allowedAutorotateToPortraitUpsideDown = true;
    bool allowedAutorotateToLandscapeRight = true;
    bool allowedAutorotateToLandscapeLeft = true;
    bool useOSAutorotation = true;
    bool use32BitDisplayBuffer = true;
    bool use24BitDepthBuffer = true;
    bool defaultIsFullScreen = true;
    bool defaultIsNativeResolution = true;
    bool runInBackground = false;
    bool captureSingleScreen = false;
    bool overrideIPodMusic = false;
    bool prepareIOSForRecording = false;
    bool enableHWStatistics = true;
    bool usePlayerLog = true;
    bool stripPhysics = false;
    bool forceSingleInstance = false;
    bool resizableWindow = false;
    bool gpuSkinning = false;
    bool xboxPIXTextureCapture = false;
    bool xboxEnableAvatar = false;
    bool xboxEnableKinect = false;
    bool xboxEnableKinectAutoTracking = false;
    bool xboxEnableFitness = false;
    bool visibleInBackground = false;
    int32_t macFullscreenMode = 2;
    int32_t d3d9FullscreenMode = 1;
    bool d3d11ForceExclusiveMode = false;
    uint32_t xboxSpeechDB = 0;
    bool xboxEnableHeadOrientation = false;
    bool xboxEnableGuest = false;
    int32_t videoMemoryForVertexBuffers = 0;
    AspectRatios m_SupportedAspectRatios;
    std::string iPhoneBundleIdentifier = "com.Company.ProductName";
    bool metroEnableIndependentInputSource = false;
    bool metroEnableLowLatencyPresentationAPI = false;

private:
    // Data from older versions: rendering API 9000 is 4, resolutions 1 and 2 are 6 and 0.
    void ConvertOldValues();
};

// Slot 0.
PlayerSettings& GetPlayerSettings();
// Null before the settings are loaded.
PlayerSettings* GetPlayerSettingsPtr();

// The cursor owner's setter of the default cursor (texture id, hotspot); null until installed.
using SetPlayerDefaultCursorFunction = void (*)(InstanceID texture, const Vector2f& hotspot);
void SetPlayerDefaultCursorHandler(SetPlayerDefaultCursorFunction function);
