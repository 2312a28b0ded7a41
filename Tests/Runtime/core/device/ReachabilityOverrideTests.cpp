// The reachability override tests set: answered instead of the interface list until removed.
#include <gtest/gtest.h>

#include "Platform/Host/HostNetwork.h"
#include "Runtime/core/device/DeviceInfo.h"

TEST(DeviceReachability, AnOverrideIsAnsweredUntilRemoved)
{
    // The override is shared by the process, so the value found here is put back at the end.
    const int previous = iphone::GetInternetReachabilityOverride();
    // Not reachable is itself an answer that can be forced, so removal needs a constant of its
    // own.
    for (int fixed : {iphone::kNotReachable, iphone::kReachableViaCarrierDataNetwork, iphone::kReachableViaLocalAreaNetwork})
    {
        iphone::SetInternetReachabilityOverride(fixed);
        EXPECT_EQ(iphone::GetInternetReachability(), fixed);
    }
    iphone::SetInternetReachabilityOverride(iphone::kNoReachabilityOverride);
    // The expected value is computed from the live interfaces, which shows that the forced answer
    // is gone.
    std::vector<HostNetworkInterface> machine;
    ASSERT_TRUE(GetHostNetworkInterfaces(machine));
    EXPECT_EQ(iphone::GetInternetReachability(),
              iphone::ReachabilityFromFlags(iphone::ReachabilityFlagsOfInterfaces(machine)));
    iphone::SetInternetReachabilityOverride(previous);
}
