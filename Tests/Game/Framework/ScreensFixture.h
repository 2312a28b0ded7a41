// The fixture of the screens, loaders and network tests: the framework levels' test clock with
// the host's web connections pumped before every frame, a loopback server, a fixed device
// reachability (local area network unless a test changes it) and a temporary caches folder.
// Puts back the network service, its test hosts, the reachability override and the caches
// folder's variable.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Tests/Game/Framework/FrameworkLevels.h"
#include "Tests/Support/LoopbackHttpServer.h"

class RecordingHostInterface;
struct DarevHostCallbacks;

namespace FrameworkTests
{
class ScreensTest : public FrameworkLevelsTest
{
protected:
    ScreensTest();
    ~ScreensTest() override;
    void SetUp() override;
    void TearDown() override;

    // The connections pumped, then one frame (0.125 s after the two reset frames).
    void Frame();
    void Frames(int count);
    // Frames until the condition holds, at most `limit`; answers whether it held.
    bool FramesUntil(const std::function<bool()>& condition, int limit = 200);
    void SetReachability(int reachability);
    std::string CachesFolder() const;

    LoopbackHttpServer m_Server;

private:
    std::unique_ptr<DarevHostCallbacks> m_PreviousCallbacks;
    std::unique_ptr<RecordingHostInterface> m_Engine;
    int m_PreviousReachability = -1;
    std::optional<std::string> m_PreviousCacheHome;
};
}
