/*
 * Checks what the device layer answers about model, screen, system version, network and host
 * services. The model, the host callbacks and the no-backup notice are shared by the whole
 * process, so the fixtures save them on construction and restore them on destruction. Reachability
 * is tested in its two stages, interface list to flags and flags to answer, and then as a whole
 * against the machine's own interfaces.
 */
#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <fstream>
#include <string>
#include <vector>

#include "Platform/Host/HostCallbacks.h"
#include "Platform/Host/HostFileAttributes.h"
#include "Platform/Host/HostNetwork.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Support/ConsoleCapture.h"

namespace
{
// Puts the configured model back.
class DeviceInfoTest : public testing::Test
{
protected:
    DeviceInfoTest() : m_PreviousModel(iphone::GetDeviceModel()) {}
    ~DeviceInfoTest() override { iphone::SetDeviceModel(m_PreviousModel); }

private:
    // Held as a copy, so changing the model in a test cannot alter what is restored.
    std::string m_PreviousModel;
};
}

TEST_F(DeviceInfoTest, GenerationAndDensityByModel)
{
    struct Case
    {
        const char* model;
        int32_t generation;
        float dpi;
    };
    // Neither value follows from the model family: iPad4,2 and iPad4,5 differ in generation and in
    // density, 264 against 326. The last row is a model without an entry, which gives generation 0
    // and density -1.
    const Case cases[] = {
        {"iPhone7,2", 21, 326},  {"iPhone5,2", 13, 326}, {"iPhone5,3", 17, 326}, {"iPad4,5", 20, 326},
        {"iPad4,7", 23, 326},    {"iPad4,2", 19, 264},   {"iPad5,1", 10002, 264}, {"iPad5,3", 24, 264},
        {"iPhone8,1", 10001, 326}, {"iPad2,5", 15, 163}, {"iPad2,4", 10, 132},   {"iPad1,1", 7, 132},
        {"iPhone7,1", 22, 401},  {"iPod9,1", 10003, 326}, {"iPhone2,1", 3, 163},  {"x86_64", 0, -1},
    };
    for (const Case& c : cases)
    {
        iphone::SetDeviceModel(c.model);
        EXPECT_EQ(iphone::GetDeviceGeneration(), c.generation) << c.model;
        EXPECT_EQ(iphone::GetDeviceDPI(), c.dpi) << c.model;
    }
    iphone::SetDeviceModel("");
    EXPECT_EQ(iphone::GetDeviceModel(), "iPhone7,2");
}

TEST_F(DeviceInfoTest, TargetRenderingResolution)
{
    int width = 0, height = 0;
    iphone::SetDeviceModel("iPad1,1");
    // Mode 3 halves both sides on this model: 768 by 1024 becomes 384 by 512.
    iphone::GetTargetRenderingResolution(3, 768, 1024, width, height);
    EXPECT_EQ(width, 384);
    EXPECT_EQ(height, 512);
    iphone::SetDeviceModel("iPhone3,1");
    iphone::GetTargetRenderingResolution(4, 640, 960, width, height);
    // The expectation repeats the float product and the truncation to int, so both sides round
    // alike.
    EXPECT_EQ(width, static_cast<int>(0.8f * 640.0f));
    // The size passed in is 1 by 1 but 640 by 960 comes back, so in this mode the result does not
    // derive from the arguments.
    iphone::GetTargetRenderingResolution(6, 1, 1, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 960);
    // Mode 0 hands the given size through unchanged.
    iphone::GetTargetRenderingResolution(0, 750, 1334, width, height);
    EXPECT_EQ(width, 750);
    EXPECT_EQ(height, 1334);
}

TEST_F(DeviceInfoTest, SystemAnswers)
{
    EXPECT_EQ(iphone::GetVendorIdentifier(), nullptr);
    EXPECT_EQ(iphone::GetOperatingSystemName(), "iOS 8.4");
    EXPECT_TRUE(iphone::IsSystemVersionInRange("8.0", "9.0"));
    // Version parts compare as numbers: 8.4 lies below 8.10 because 4 is less than 10, while a
    // text comparison would put "8.10" first.
    EXPECT_TRUE(iphone::IsSystemVersionInRange("8.4", "8.10"));
    EXPECT_FALSE(iphone::IsSystemVersionInRange("4.3", "5.0"));
    EXPECT_FALSE(iphone::IsSystemVersionInRange("8.5", "9"));
    // These depend on the machine running the test, so only a lower bound can be expected.
    EXPECT_GE(iphone::GetProcessorCount(), 1);
    EXPECT_GT(iphone::GetPhysicalMemoryMB(), 0);
}

TEST(DeviceReachability, FlagsGiveTheAnswer)
{
    using namespace iphone;
    struct Case
    {
        uint32_t flags;
        int reachability;
    };
    // The carrier bit does two things here: with the reachable bit it selects the carrier network,
    // and it also lifts the effect of a required connection, as rows three and four show. Without
    // the reachable bit it counts for nothing.
    const Case cases[] = {
        {kReachabilityReachable | kReachabilityIsCarrierData, kReachableViaCarrierDataNetwork},
        {kReachabilityReachable, kReachableViaLocalAreaNetwork},
        {kReachabilityReachable | kReachabilityConnectionRequired, kNotReachable},
        {kReachabilityReachable | kReachabilityConnectionRequired | kReachabilityIsCarrierData,
         kReachableViaCarrierDataNetwork},
        {kReachabilityIsCarrierData, kNotReachable},
        {0, kNotReachable},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReachabilityFromFlags(c.flags), c.reachability) << std::hex << c.flags;
}

TEST(DeviceReachability, InterfaceListGivesTheAnswer)
{
    const HostNetworkInterface loopback{"lo", true, true, true, true};
    const HostNetworkInterface wired{"eth0", true, true, false, true};
    // Compared with the wired sample, this one clears the second flag, the next one the first two,
    // and the one without an address the fourth. Each of these is enough to make the interface
    // useless for reaching the network.
    const HostNetworkInterface unplugged{"eth0", true, false, false, true};
    const HostNetworkInterface down{"wlan0", false, false, false, true};
    const HostNetworkInterface noAddress{"eth1", true, true, false, false};
    // Its flags equal those of the wired sample, so the name is what marks it as a carrier
    // network.
    const HostNetworkInterface mobile{"wwan0", true, true, false, true};
    struct Case
    {
        const char* what;
        std::vector<HostNetworkInterface> interfaces;
        int reachability;
    };
    // The last row lists the mobile interface first and still expects the local network, so the
    // preference does not depend on list order.
    const Case cases[] = {
        {"nothing", {}, iphone::kNotReachable},
        {"loopback only", {loopback}, iphone::kNotReachable},
        {"wired", {loopback, wired}, iphone::kReachableViaLocalAreaNetwork},
        {"no carrier", {loopback, unplugged}, iphone::kNotReachable},
        {"down", {loopback, down}, iphone::kNotReachable},
        {"no address", {loopback, noAddress}, iphone::kNotReachable},
        {"mobile broadband", {loopback, mobile}, iphone::kReachableViaCarrierDataNetwork},
        {"mobile and wired", {mobile, wired}, iphone::kReachableViaLocalAreaNetwork},
    };
    for (const Case& c : cases)
        EXPECT_EQ(iphone::ReachabilityFromFlags(iphone::ReachabilityFlagsOfInterfaces(c.interfaces)), c.reachability)
            << c.what;

    // The machine's own answer is the one of its interface list.
    std::vector<HostNetworkInterface> machine;
    // The expected answer is worked out from the live list, since it differs between machines. The
    // comparison holds only while no reachability override is set, because an override would be
    // answered instead.
    ASSERT_TRUE(GetHostNetworkInterfaces(machine));
    EXPECT_EQ(iphone::GetInternetReachability(),
              iphone::ReachabilityFromFlags(iphone::ReachabilityFlagsOfInterfaces(machine)));
}

namespace
{
// Puts the host callbacks and the no-backup notice back.
class DeviceServicesTest : public testing::Test
{
protected:
    DeviceServicesTest()
        : m_PreviousCallbacks(GetDarevHostCallbacks()), m_PreviousNotice(iphone::IsNoBackupNoticeLogged())
    {
    }
    ~DeviceServicesTest() override
    {
        SetDarevHostCallbacks(m_PreviousCallbacks);
        iphone::SetNoBackupNoticeLogged(m_PreviousNotice);
    }

    // Static, so the vibration callback can count without capturing the fixture. It keeps its
    // value between tests and is therefore reset before use.
    static inline int s_Vibrations = 0;

private:
    DarevHostCallbacks m_PreviousCallbacks;
    bool m_PreviousNotice;
};
}

TEST_F(DeviceServicesTest, NoBackupFlagIsReadBackOrLoggedOnceWhereTheFileSystemTakesNone)
{
    // The notice is logged once per process, so an earlier test could have used it up; clearing
    // the mark makes the outcome independent of test order.
    iphone::SetNoBackupNoticeLogged(false);
    ConsoleCapture console;
    TemporaryFolder folder;
    const std::string file = folder / "cached";
    std::ofstream(file) << "data";
    // Both outcomes are valid, depending on the file system of the temporary folder. Where the
    // flag is taken, the attribute reads back as a single byte of value 1; otherwise the notice
    // has to be marked as logged.
    if (iphone::SetNoBackupFlag(file))
    {
        unsigned char mark = 0;
        EXPECT_EQ(getxattr(file.c_str(), kHostNoBackupAttributeName, &mark, 1), 1);
        EXPECT_EQ(mark, 1);
        EXPECT_EQ(console.Text(), "");
    }
    else
        EXPECT_TRUE(iphone::IsNoBackupNoticeLogged());  // a temporary folder without user attributes
    // A missing file fails quietly.
    iphone::SetNoBackupNoticeLogged(false);
    // The branch above may have logged the notice, which would hide whether the missing file logs
    // anything.
    console.Clear();
    EXPECT_FALSE(iphone::SetNoBackupFlag(folder / "missing"));
    EXPECT_EQ(console.Text(), "");

    // The kernel's own file systems take no user attributes: said once, whatever the file.
    EXPECT_FALSE(iphone::SetNoBackupFlag("/proc/self/status"));
    // The second failure has to add nothing: the notice names the first file, and equal first and
    // last offsets below mean that it appears once.
    EXPECT_FALSE(iphone::SetNoBackupFlag("/proc/self/stat"));
    const std::string notice =
        "Files are not marked to skip backups: the file system of '/proc/self/status' takes no user extended "
        "attributes";
    EXPECT_NE(console.Text().find(notice), std::string::npos) << console.Text();
    EXPECT_EQ(console.Text().find("Files are not marked"), console.Text().rfind("Files are not marked"));
    EXPECT_TRUE(iphone::IsNoBackupNoticeLogged());
}

TEST_F(DeviceServicesTest, FontFoldersAndVibrationComeFromTheHost)
{
    // Without host callbacks the font list still has to be emptied, hence the stale entry, and
    // vibrating has to do nothing.
    SetDarevHostCallbacks(DarevHostCallbacks());
    std::vector<std::string> folders{"stale"};
    iphone::GetSystemFontFolders(folders);
    EXPECT_TRUE(folders.empty());
    iphone::Vibrate();

    DarevHostCallbacks host;
    host.DarevGetSystemFontFolders = [](std::vector<std::string>& list) { list = {"/fonts/a", "/fonts/b"}; };
    host.DarevVibrate = [] { ++s_Vibrations; };
    SetDarevHostCallbacks(host);
    s_Vibrations = 0;
    iphone::GetSystemFontFolders(folders);
    EXPECT_EQ(folders, (std::vector<std::string>{"/fonts/a", "/fonts/b"}));
    iphone::Vibrate();
    EXPECT_EQ(s_Vibrations, 1);
}
