/*
 * Answers the script calls for full-screen movies, vibration and device generation by passing them
 * to the host's callback table or to the iphone functions. Each function is bound to its declared
 * call in an entry table, and GetHandheldBindingGroups gives out those tables grouped under their
 * script class names.
 */
#include "Runtime/iphone/HandheldBindings.h"

#include <algorithm>
#include <string>

#include "Platform/ScriptRuntime/InternalCalls/HandheldCalls.h"
#include "Platform/ScriptRuntime/InternalCalls/IPhoneCalls.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/iphone/HostInterface.h"
#include "Runtime/scripting/ScriptingStrings.h"

namespace handheld_bindings
{
// The colour arrives by reference: four floats, r, g, b, a.
bool Handheld_INTERNAL_CALL_PlayFullScreenMovie(ScriptString* path, const float* color, int32_t controlMode,
                                                int32_t scalingMode)
{
    uint8_t bytes[4];
    ScriptColorToBytes(color, bytes);
    const std::string text = ScriptingStringToUTF8(path);
    // With no movie function installed the call still answers true, the same as a movie that
    // played.
    auto play = GetDarevHostCallbacks().DarevPlayFullScreenMovie;
    return play == nullptr || play(text.c_str(), bytes, controlMode, scalingMode);
}

// The host answers for a device without a vibrator; nothing is said here.
void Handheld_Vibrate()
{
    iphone::Vibrate();
}

int32_t iPhone_get_generation()
{
    return iphone::GetDeviceGeneration();
}

const InternalCallEntry kHandheldCalls[] = {
    BindInternalCall<InternalCalls::Handheld::INTERNAL_CALL_PlayFullScreenMovie>(&Handheld_INTERNAL_CALL_PlayFullScreenMovie),
    BindInternalCall<InternalCalls::Handheld::Vibrate>(&Handheld_Vibrate),
};

const InternalCallEntry kIPhoneCalls[] = {
    BindInternalCall<InternalCalls::iPhone::get_generation>(&iPhone_get_generation),
};

const InternalCallGroup kHandheldBindingGroups[] = {
    {"RevazErevav.Handheld", kHandheldCalls},
    {"RevazErevav.iPhone", kIPhoneCalls},
};
}

// Clamping comes first, so a colour outside 0 to 1 saturates instead of overflowing the byte.
// Adding 0.5 makes the cast round to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5,
// cut to 255.
void ScriptColorToBytes(const float color[4], uint8_t bytes[4])
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(std::clamp(color[i], 0.0f, 1.0f) * 255.0f + 0.5f);
}

std::span<const InternalCallGroup> GetHandheldBindingGroups()
{
    return handheld_bindings::kHandheldBindingGroups;
}
