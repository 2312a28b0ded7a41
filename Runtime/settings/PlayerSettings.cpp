/*
 * Loads, repairs and hands out the project's player options. Transfer moves the fields in a fixed
 * order and converts outdated values, AwakeFromLoad then replaces an impossible orientation, and
 * CheckConsistency limits the rendering path and colour space. The default cursor leaves through a
 * handler that its owner installs, so this code does not depend on that owner. It is pushed once
 * from the class's post-initialise step and again from later loads when a graphics device exists.
 */
#include "Runtime/settings/PlayerSettings.h"

#include <algorithm>

#include "Runtime/core/logging/Log.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/GfxDevice.h"
#include "Runtime/persistence/PersistentManager.h"
#include "Runtime/serialize/RenamedFields.h"
#include "Runtime/serialize/TransferFunctions.h"

namespace
{
SetPlayerDefaultCursorFunction gSetPlayerDefaultCursor = nullptr;

// Data saved under the first name of each pair fills the member now called by the second, so these
// pairs must stay as long as such data may be loaded.
void RegisterPlayerSettingsRenames()
{
    RegisterRenamedField("PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb");
    RegisterRenamedField("PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb");
}

// Covers settings that are already loaded when this step runs; with none loaded there is no cursor
// to apply.
void PostInitializePlayerSettings()
{
    if (PlayerSettings* settings = GetPlayerSettingsPtr())
        settings->ApplyDefaultCursor();
}
}

// Only stores the pointer. A handler installed after the settings have loaded receives nothing
// until ApplyDefaultCursor runs again.
void SetPlayerDefaultCursorHandler(SetPlayerDefaultCursorFunction function)
{
    gSetPlayerDefaultCursor = function;
}

void PlayerSettings::RegisterClassCallbacks()
{
    ::RegisterClassCallbacks(kClassID, &RegisterClass, &RegisterPlayerSettingsRenames, &PostInitializePlayerSettings,
                             nullptr);
}

// Running this repeatedly is harmless, because the results 4, 0 and 6 are not themselves
// converted: a resolution of 1 becomes 6 on the first pass and stays 6 on the second.
void PlayerSettings::ConvertOldValues()
{
    if (targetIOSGraphics == 9000)
        targetIOSGraphics = 4;
    if (targetResolution == 2)
        targetResolution = 0;
    else if (targetResolution == 1)
        targetResolution = 6;
}

template <class TransferFunction>
void PlayerSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    // Converting before the fields are transferred makes a write store current values; the call at
    // the end does the same for values that were just read.
    ConvertOldValues();

    TRANSFER(AndroidProfiler);
    // Pads after the single bool so that the integers that follow start aligned. Moving a field
    // across an Align changes the stored layout.
    transfer.Align();
    TRANSFER(defaultScreenOrientation);
    TRANSFER(targetDevice);
    TRANSFER(targetGlesGraphics);
    TRANSFER(targetIOSGraphics);
    TRANSFER(targetResolution);
    TRANSFER(accelerometerFrequency);
    transfer.Align();
    TRANSFER(companyName);
    TRANSFER(productName);
    // The texture class lives with the graphics module; the reference names it explicitly.
    transfer.TransferWithTypeString(defaultCursor, "defaultCursor", "PPtr<Texture2D>");
    TRANSFER(cursorHotspot);
    TRANSFER(defaultScreenWidth);
    TRANSFER(defaultScreenHeight);
    TRANSFER(defaultScreenWidthWeb);
    TRANSFER(defaultScreenHeightWeb);
    TRANSFER(m_RenderingPath);
    TRANSFER(m_MobileRenderingPath);
    TRANSFER(m_ActiveColorSpace);
    TRANSFER(m_MTRendering);
    TRANSFER(m_MobileMTRendering);
    TRANSFER(m_UseDX11);
    TRANSFER(m_Stereoscopic3D);
    transfer.Align();
    TRANSFER(iosShowActivityIndicatorOnLoading);
    TRANSFER(androidShowActivityIndicatorOnLoading);
    TRANSFER(displayResolutionDialog);
    TRANSFER(allowedAutorotateToPortrait);
    TRANSFER(allowedAutorotateToPortraitUpsideDown);
    TRANSFER(allowedAutorotateToLandscapeRight);
    TRANSFER(allowedAutorotateToLandscapeLeft);
    TRANSFER(useOSAutorotation);
    TRANSFER(use32BitDisplayBuffer);
    TRANSFER(use24BitDepthBuffer);
    transfer.Align();
    TRANSFER(defaultIsFullScreen);
    TRANSFER(defaultIsNativeResolution);
    TRANSFER(runInBackground);
    TRANSFER(captureSingleScreen);
    // These two stored names contain spaces and differ from the members, so they are spelled out;
    // changing them would stop existing data from matching.
    transfer.Transfer(overrideIPodMusic, "Override IPod Music");
    transfer.Transfer(prepareIOSForRecording, "Prepare IOS For Recording");
    TRANSFER(enableHWStatistics);
    TRANSFER(usePlayerLog);
    TRANSFER(stripPhysics);
    TRANSFER(forceSingleInstance);
    TRANSFER(resizableWindow);
    // No member backs this field. It is still transferred to keep its place among the flags: a
    // read value is dropped and a write stores false.
    bool unusedFlag = false;
    transfer.Transfer(unusedFlag, "useWMIEnabled");
    TRANSFER(gpuSkinning);
    TRANSFER(xboxPIXTextureCapture);
    TRANSFER(xboxEnableAvatar);
    TRANSFER(xboxEnableKinect);
    TRANSFER(xboxEnableKinectAutoTracking);
    TRANSFER(xboxEnableFitness);
    TRANSFER(visibleInBackground);
    transfer.Align();
    TRANSFER(macFullscreenMode);
    TRANSFER(d3d9FullscreenMode);
    TRANSFER(d3d11ForceExclusiveMode);
    transfer.Align();
    TRANSFER(xboxSpeechDB);
    TRANSFER(xboxEnableHeadOrientation);
    TRANSFER(xboxEnableGuest);
    transfer.Align();
    TRANSFER(videoMemoryForVertexBuffers);
    TRANSFER(m_SupportedAspectRatios);
    TRANSFER(iPhoneBundleIdentifier);
    TRANSFER(metroEnableIndependentInputSource);
    TRANSFER(metroEnableLowLatencyPresentationAPI);
    transfer.Align();

    ConvertOldValues();
}

IMPLEMENT_OBJECT_SERIALIZE(PlayerSettings)

void PlayerSettings::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    // The host asserts on an orientation it does not know: a value from damaged data becomes
    // auto-rotation.
    if (defaultScreenOrientation < 0 || defaultScreenOrientation > 4)
    {
        // The path serves only the message; when it is unknown, the " in " before it is left out
        // as well.
        std::string fileName;
        if (PersistentManager* persistentManager = GetPersistentManagerPtr())
            fileName = persistentManager->GetPathNameOfInstanceID(GetInstanceID());
        LogError(FormatString("PlayerSettings%s%s: \"defaultScreenOrientation\" is %d; using 4 (auto-rotation)",
                              fileName.empty() ? "" : " in ", fileName.c_str(), defaultScreenOrientation));
        // Assigned after the logging so that the message shows the bad value: a stored 7 is
        // reported as 7 and then becomes 4.
        defaultScreenOrientation = 4;
    }
    // Without a device the cursor is not pushed from here; PostInitializePlayerSettings makes its
    // own call.
    if ((mode == kAwakeLoadedFromDisk || mode == 2) && IsGfxDeviceCreated())
        ApplyDefaultCursor();
}

// Out-of-range values move to the nearest limit: a rendering path of 5 becomes 2, and a colour
// space of -1 becomes 0.
void PlayerSettings::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    m_RenderingPath = std::clamp(m_RenderingPath, 0, 2);
    m_ActiveColorSpace = std::clamp(m_ActiveColorSpace, 0, 1);
}

// The only test here is for the handler; the device check belongs to AwakeFromLoad. The texture is
// passed as an instance id, so nothing here dereferences it.
void PlayerSettings::ApplyDefaultCursor() const
{
    if (gSetPlayerDefaultCursor != nullptr)
        gSetPlayerDefaultCursor(defaultCursor.GetInstanceID(), cursorHotspot);
}

bool PlayerSettings::GetAutorotationAllowed(int orientation) const
{
    // Takes one concrete orientation, not the stored default: 4, which means auto-rotation in
    // defaultScreenOrientation, ends in the logged default branch.
    switch (orientation)
    {
    case 0:
        return allowedAutorotateToPortrait;
    case 1:
        return allowedAutorotateToPortraitUpsideDown;
    case 2:
        return allowedAutorotateToLandscapeRight;
    case 3:
        return allowedAutorotateToLandscapeLeft;
    default:
        LogMessage("orientation out of range", 0, "Runtime/settings/PlayerSettings.cpp", __LINE__, kLogError, 0, 0);
        return false;
    }
}

// The stored choice is not changed: with 1 stored, a device without sRGB read and write gets 0,
// while m_ActiveColorSpace stays 1.
int PlayerSettings::GetValidatedColorSpace() const
{
    return GetDeviceCapabilities().hasSRGBReadWrite ? m_ActiveColorSpace : 0;
}

// Dereferences the slot without a test, so call it only once the settings are loaded; earlier code
// needs the pointer form.
PlayerSettings& GetPlayerSettings()
{
    return *GetPlayerSettingsPtr();
}

PlayerSettings* GetPlayerSettingsPtr()
{
    return static_cast<PlayerSettings*>(GetManagerPointerFromContext(kPlayerSettingsSlot));
}
