#include <gtest/gtest.h>

#include <string>

#include "Runtime/core/device/DeviceInfo.h"

namespace
{
// Puts the configured model back.
class DeviceInfoTest : public testing::Test
{
protected:
    DeviceInfoTest() : m_PreviousModel(iphone::GetDeviceModel()) {}
    ~DeviceInfoTest() override { iphone::SetDeviceModel(m_PreviousModel); }

private:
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
    iphone::GetTargetRenderingResolution(3, 768, 1024, width, height);
    EXPECT_EQ(width, 384);
    EXPECT_EQ(height, 512);
    iphone::SetDeviceModel("iPhone3,1");
    iphone::GetTargetRenderingResolution(4, 640, 960, width, height);
    EXPECT_EQ(width, static_cast<int>(0.8f * 640.0f));
    iphone::GetTargetRenderingResolution(6, 1, 1, width, height);
    EXPECT_EQ(width, 640);
    EXPECT_EQ(height, 960);
    iphone::GetTargetRenderingResolution(0, 750, 1334, width, height);
    EXPECT_EQ(width, 750);
    EXPECT_EQ(height, 1334);
}

TEST_F(DeviceInfoTest, SystemAnswers)
{
    EXPECT_EQ(iphone::GetVendorIdentifier(), nullptr);
    EXPECT_EQ(iphone::GetOperatingSystemName(), "iOS 8.4");
    EXPECT_TRUE(iphone::IsSystemVersionInRange("8.0", "9.0"));
    EXPECT_TRUE(iphone::IsSystemVersionInRange("8.4", "8.10"));
    EXPECT_FALSE(iphone::IsSystemVersionInRange("4.3", "5.0"));
    EXPECT_FALSE(iphone::IsSystemVersionInRange("8.5", "9"));
    EXPECT_GE(iphone::GetProcessorCount(), 1);
    EXPECT_GT(iphone::GetPhysicalMemoryMB(), 0);
    const int reachability = iphone::GetInternetReachability();
    EXPECT_TRUE(reachability == iphone::kNotReachable || reachability == iphone::kReachableViaLocalAreaNetwork);
}
