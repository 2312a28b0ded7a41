// The Linux host's answers to the engine's small device requests: vibration (no motor, said in
// the host's log), the font configuration's folders and the one connected display.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Host/HostCallbacks.h"
#include "Platform/Host/HostFonts.h"
#include "Platform/Motion/DeviceOrientation.h"
#include "Tests/Classes/HostTestFixture.h"

TEST_F(HostTest, TheHostAnswersVibrationFontFoldersAndTheDisplayCount)
{
    MakeController();
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    ASSERT_NE(host.DarevVibrate, nullptr);
    ASSERT_NE(host.DarevGetSystemFontFolders, nullptr);
    ASSERT_NE(host.DarevDisplayCount, nullptr);

    testing::internal::CaptureStdout();
    host.DarevVibrate();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Vibrate: this device has no vibration motor\n");

    std::vector<std::string> folders;
    host.DarevGetSystemFontFolders(folders);
    EXPECT_EQ(folders, GetHostSystemFontFolders());
    EXPECT_FALSE(folders.empty());

    // The main display counts before the display manager exists and after it connected it.
    EXPECT_EQ(host.DarevDisplayCount(), 1);
    application->Launch();
    application->RunOneTurn();
    EXPECT_EQ(GetDarevHostCallbacks().DarevDisplayCount(), 1);
}

TEST_F(HostTest, TheDeviceOrientationIsUnknownUntilMeasuredAndReadingStartsItsNotifications)
{
    MakeController();
    const DarevHostCallbacks& host = GetDarevHostCallbacks();
    ASSERT_NE(host.DarevDeviceOrientation, nullptr);
    ASSERT_NE(host.StopDeviceOrientationNotifications, nullptr);
    EXPECT_EQ(host.DarevDeviceOrientation(), kDeviceOrientationUnknown);
    EXPECT_TRUE(IsGeneratingDeviceOrientationNotifications());
    SetMeasuredDeviceOrientation(3);
    EXPECT_EQ(host.DarevDeviceOrientation(), 3);
    host.StopDeviceOrientationNotifications();
    EXPECT_FALSE(IsGeneratingDeviceOrientationNotifications());
    EXPECT_EQ(GetDeviceOrientation(), kDeviceOrientationUnknown);
    SetMeasuredDeviceOrientation(kDeviceOrientationUnknown);
}
