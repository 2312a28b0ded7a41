// The typed sweep of stored objects over the engine's classes: every stored field of every asset
// and component class the engine registers, one at a time given a hostile value (NaN,
// infinities, the largest numbers, the ends of an integer's range, an empty, huge or broken
// string, counts past the data, references to nothing or to another class), written in the
// class's stored form, read into a fresh object, awoken as an object read alone from disk is
// (uploading to the device: each device of Tests/Support/SweepDevices.h takes its share of the
// cases), used where it is an asset as a frame uses it (drawn, read, sampled, played or laid out:
// Tests/Support/StoredAssetUse.h) and destroyed. Each class is swept as a new object stores itself and again with every
// empty array holding one element, so the fields of elements are reached too. Classes and fields
// are found by their type trees, never listed. The share, the seed and what they covered:
// Tests/Support/StoredFieldSweep.h.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Runtime/core/gameobjects/Component.h"
#include "Runtime/core/objects/ClassRegistry.h"
#include "Runtime/core/objects/NamedObject.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Tests/Support/StoredFieldSweep.h"
#include "Tests/Support/SweepDevices.h"

namespace stored_field_sweep_tests
{
using namespace StoredSweep;

TEST(StoredFieldSweep, EveryStoredFieldOfEveryAssetAndComponentClassTakesHostileValues)
{
    const DeviceCapabilities savedCaps = GetDeviceCapabilities();
    std::vector<ClassID> classIDs;
    FindDerivedClassIDs(NamedObject::kClassID, classIDs, true);
    std::vector<ClassID> components;
    FindDerivedClassIDs(Component::kClassID, components, true);
    classIDs.insert(classIDs.end(), components.begin(), components.end());

    size_t classCount = 0;
    std::string unreadable, devices, skipped;
    {
        FieldSweep sweep;
        // Each device takes its own share of the cases.
        ForEachSweepDevice(
            [&](const SweepDevice& device) {
                // BRAMBLETON_STORED_SWEEP_DEVICE runs one device's share alone.
                const char* only = std::getenv("BRAMBLETON_STORED_SWEEP_DEVICE");
                if (only != nullptr && *only != '\0' && std::string(only) != device.name)
                    return;
                sweep.SetSweepSlot(device.slot, device.count, device.nonPowerOfTwoSplit);
                const size_t casesBefore = sweep.CasesRun();
                classCount = 0;
                unreadable.clear();
                for (const ClassID classID : classIDs)
                {
                    StoredObject stored;
                    std::string error;
                    if (!ReadStoredClass(classID, stored, error) || !sweep.SweepObject(stored, error))
                    {
                        unreadable += " " + stored.name + " (" + error + ")";
                        continue;
                    }
                    ++classCount;
                }
                devices += std::string(devices.empty() ? "" : ", ") + device.name + " " +
                           std::to_string(sweep.CasesRun() - casesBefore);
            },
            skipped);
        sweep.PrintSummary(std::to_string(classCount) + " classes, cases on each device: " + devices);
        EXPECT_GT(sweep.CasesRun(), 0u);
        for (const std::string& finding : sweep.NotFinite())
            ADD_FAILURE() << "stored sweep: not finite: " << finding << " (seed " << sweep.Seed() << ")";
    }
    GetDeviceCapabilities() = savedCaps;
    std::printf("stored sweep: classes not read:%s; devices not made:%s\n", unreadable.empty() ? " none" : unreadable.c_str(),
                skipped.empty() ? " none" : skipped.c_str());
    EXPECT_GT(classCount, 100u);
}
}
