// Handheld and iPhone as script code uses them over the running engine: vibration reaches the
// host once and nothing is logged on the way; the generation follows the configured model.
#include <gtest/gtest.h>

#include <string>

#include "Platform/Host/HostCallbacks.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
int gHandheldVibrations = 0;
}

TEST(HandheldScriptTest, VibrateReachesTheHostFunctionOnceAndLogsNothing)
{
    const DarevHostCallbacks saved = GetDarevHostCallbacks();
    DarevHostCallbacks host = saved;
    host.DarevVibrate = [] { ++gHandheldVibrations; };
    SetDarevHostCallbacks(host);
    gHandheldVibrations = 0;
    ConsoleCapture console;
    RevazErevav::Handheld::Vibrate();
    EXPECT_EQ(gHandheldVibrations, 1);
    EXPECT_EQ(console.Text(), "");
    SetDarevHostCallbacks(saved);
}

TEST(HandheldScriptTest, GenerationIsTheOneOfTheConfiguredModel)
{
    const std::string savedModel = iphone::GetDeviceModel();
    iphone::SetDeviceModel("iPad4,5");
    EXPECT_EQ(RevazErevav::iPhone::get_generation(), RevazErevav::iPhoneGeneration::iPadMini2Gen);
    iphone::SetDeviceModel("iPhone7,1");
    EXPECT_EQ(RevazErevav::iPhone::get_generation(), RevazErevav::iPhoneGeneration::iPhone6Plus);
    iphone::SetDeviceModel(savedModel);
}
