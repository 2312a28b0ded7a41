// Handheld.PlayFullScreenMovie reaches the host with the colour as bytes, Handheld.Vibrate reaches
// it as it is, and iPhone.generation answers the configured model's generation.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/HandheldCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/IPhoneCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/handheld/HandheldBindings.h"
#include "Runtime/handheld/HostInterface.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"

namespace handheld_bindings_tests
{

std::string gPlayed;
int gVibrations = 0;
}

using namespace handheld_bindings_tests;

TEST(HandheldBindings, PlayFullScreenMovieHandsTheHostBytes)
{
    BridgeTests::SetUpScripting();
    RegisterInternalCallGroups(GetHandheldBindingGroups());
    const DarevHostCallbacks saved = GetDarevHostCallbacks();
    DarevHostCallbacks host;
    host.DarevPlayFullScreenMovie = [](const char* path, const uint8_t color[4], int control, int scaling) {
        gPlayed = std::string(path) + " " + std::to_string(color[0]) + "," + std::to_string(color[1]) + "," +
                  std::to_string(color[2]) + "," + std::to_string(color[3]) + " " + std::to_string(control) + " " +
                  std::to_string(scaling);
        return true;
    };
    SetDarevHostCallbacks(host);

    const float color[4] = {1.0f, 0.2f, -0.5f, 2.0f};
    EXPECT_TRUE(InternalCalls::Handheld::INTERNAL_CALL_PlayFullScreenMovie::Call(ScriptingStringNewUTF8("a.mp4"), color, 2, 1));
    EXPECT_EQ(gPlayed, "a.mp4 255,51,0,255 2 1");
    const float notANumber[4] = {std::nanf(""), 0.5f, std::numeric_limits<float>::infinity(), -0.0f};
    EXPECT_TRUE(InternalCalls::Handheld::INTERNAL_CALL_PlayFullScreenMovie::Call(ScriptingStringNewUTF8("a.mp4"), notANumber, 2, 1));
    EXPECT_EQ(gPlayed, "a.mp4 0,128,255,0 2 1");

    // Without a host there is nothing to play; the call still answers true.
    SetDarevHostCallbacks(DarevHostCallbacks());
    EXPECT_TRUE(InternalCalls::Handheld::INTERNAL_CALL_PlayFullScreenMovie::Call(ScriptingStringNewUTF8("a.mp4"), color, 0, 0));
    SetDarevHostCallbacks(saved);
}

TEST(HandheldBindings, VibrateReachesTheHostOnceAndSaysNothingItself)
{
    BridgeTests::SetUpScripting();
    RegisterInternalCallGroups(GetHandheldBindingGroups());
    const DarevHostCallbacks saved = GetDarevHostCallbacks();
    DarevHostCallbacks host;
    host.DarevVibrate = [] { ++gVibrations; };
    SetDarevHostCallbacks(host);
    gVibrations = 0;
    ConsoleCapture console;
    InternalCalls::Handheld::Vibrate::Call();
    EXPECT_EQ(gVibrations, 1);
    EXPECT_EQ(console.Text(), "");
    SetDarevHostCallbacks(saved);
}

TEST(HandheldBindings, GenerationIsTheConfiguredModels)
{
    BridgeTests::SetUpScripting();
    RegisterInternalCallGroups(GetHandheldBindingGroups());
    const std::string savedModel = iphone::GetDeviceModel();
    const std::pair<const char*, int32_t> cases[] = {{"iPad4,5", 20}, {"iPhone5,3", 17}, {"x86_64", 0}};
    for (const auto& [model, generation] : cases)
    {
        iphone::SetDeviceModel(model);
        EXPECT_EQ(InternalCalls::iPhone::get_generation::Call(), generation) << model;
    }
    iphone::SetDeviceModel(savedModel);
}
