/*
 * Checks how externally made allocations are recorded under opaque pointer keys, using the size
 * query for the records and the captured console for what the calls report. The keys registered
 * here are unregistered again, leaving none behind for later tests.
 */
#include <gtest/gtest.h>

#include "Runtime/core/memory/Allocation.h"
#include "Tests/Support/ConsoleCapture.h"

TEST(ExternalAllocations, DuplicateKeysAreReportedAndKeepTheFirstRecord)
{
    int texture = 0;
    const void* key = &texture;
    ConsoleCapture console;
    RegisterExternalAllocation(key, 4096, nullptr, "GfxDevice.cpp", 10);
    EXPECT_EQ(console.Text(), "");
    RegisterExternalAllocation(key, 512, nullptr, "Texture.cpp", 20);
    const std::string expected = "already registered @ GfxDevice.cpp:l10 size 4096; now calling from Texture.cpp:l20 "
                                 "size 512?";
    EXPECT_NE(console.Text().find(expected), std::string::npos) << console.Text();
    EXPECT_EQ(GetExternalAllocationSize(key), 4096u);

    // One unregister is enough after two registrations, because the duplicate added no second
    // record.
    UnregisterExternalAllocation(key, "Texture.cpp", 30);
    EXPECT_EQ(GetExternalAllocationSize(key), 0u);
    console.Clear();
    // Unregistering an unknown or null key stays silent.
    UnregisterExternalAllocation(key, "Texture.cpp", 31);
    UnregisterExternalAllocation(nullptr, "Texture.cpp", 32);
    EXPECT_EQ(console.Text(), "");
    // Opaque keys need not be addresses.
    const void* named = reinterpret_cast<const void*>(uintptr_t(0xF000000000000001ull));
    RegisterExternalAllocation(named, 64, nullptr, "Mesh.cpp", 1);
    EXPECT_EQ(GetExternalAllocationSize(named), 64u);
    UnregisterExternalAllocation(named, "Mesh.cpp", 2);
}
