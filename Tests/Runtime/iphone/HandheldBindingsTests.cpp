// Handheld.PlayFullScreenMovie reaches the host with the colour as bytes.
#include <gtest/gtest.h>

#include <string>

#include "Platform/ScriptRuntime/InternalCalls/HandheldCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Runtime/iphone/HandheldBindings.h"
#include "Runtime/iphone/HostInterface.h"
#include "Runtime/scripting/ScriptingStrings.h"
#include "Tests/Runtime/scripting/BridgeTestClasses.h"

namespace handheld_bindings_tests
{

// Written by the host callback, which captures nothing and needs a global to report through.
std::string gPlayed;
}

using namespace handheld_bindings_tests;

TEST(HandheldBindings, PlayFullScreenMovieHandsTheHostBytes)
{
    BridgeTests::SetUpScripting();
    RegisterInternalCallGroups(GetHandheldBindingGroups());
    // The callback table is shared by the whole process, so the test puts this one back at the
    // end.
    const DarevHostCallbacks saved = GetDarevHostCallbacks();
    DarevHostCallbacks host;
    // Joins all arguments into one text, "path r,g,b,a control scaling", so a single comparison
    // covers both their values and their order.
    host.DarevPlayFullScreenMovie = [](const char* path, const uint8_t color[4], int control, int scaling) {
        gPlayed = std::string(path) + " " + std::to_string(color[0]) + "," + std::to_string(color[1]) + "," +
                  std::to_string(color[2]) + "," + std::to_string(color[3]) + " " + std::to_string(control) + " " +
                  std::to_string(scaling);
        return true;
    };
    SetDarevHostCallbacks(host);

    // Each channel is limited to 0..1 and scaled to 255: 1.0 gives 255, 0.2 gives 51, -0.5 gives 0
    // and 2.0 gives 255.
    const float color[4] = {1.0f, 0.2f, -0.5f, 2.0f};
    EXPECT_TRUE(InternalCalls::Handheld::INTERNAL_CALL_PlayFullScreenMovie::Call(ScriptingStringNewUTF8("a.mp4"), color, 2, 1));
    EXPECT_EQ(gPlayed, "a.mp4 255,51,0,255 2 1");

    // Without a host there is nothing to play; the call still answers true.
    SetDarevHostCallbacks(DarevHostCallbacks());
    EXPECT_TRUE(InternalCalls::Handheld::INTERNAL_CALL_PlayFullScreenMovie::Call(ScriptingStringNewUTF8("a.mp4"), color, 0, 0));
    SetDarevHostCallbacks(saved);
}
