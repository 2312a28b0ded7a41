// The engine's object model for the host tests that drive engine objects over the host (the
// web-camera texture over the camera capture, audio clips over web requests): started once for
// the program, without scripting, and shut down at its end. Tests that only talk to the host
// interface never touch it.
#include <gtest/gtest.h>

#include "Runtime/player/EngineLifecycle.h"

namespace
{
class HostEngineEnvironment : public testing::Environment
{
public:
    void SetUp() override
    {
        EngineStartOptions options;
        options.startScripting = false;
        StartEngine(options);
    }
    void TearDown() override { ShutdownEngine(); }
};

testing::Environment* const gEnvironment = testing::AddGlobalTestEnvironment(new HostEngineEnvironment);
}
