// libFuzzer entry over property lists in both forms: each input is read with the form found by
// its first bytes. A list that reads must write back in both forms where it can and the binary
// copy must read back equal (the XML form keeps reals as 32-bit floats, so only its reading is
// checked). Seeds: lists the writers made of every value kind.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "Fuzz/Support/FuzzSupport.h"
#include "Game/PropertyLists/Plist.h"

namespace
{
using namespace Corvane::Speck;

PlistDict PlistFuzzSample()
{
    return PlistDict{
        {"__InputJump_h123", int32_t(32)},
        {"name", std::string("Tobbin \xC3\xA9")},
        {"volume", 0.5},
        {"flags", PlistArray{true, false, int32_t(-1), int32_t(70000)}},
        {"saved", PlistDate{978307261.0}},
        {"blob", PlistData{0, 1, 2, 250}},
        {"nested", PlistDict{{"inner", PlistArray{std::string("x")}}}},
    };
}

// Whether the value and everything inside it pass the test.
bool EveryValue(const PlistValue& value, bool (*test)(const PlistValue&))
{
    if (!test(value))
        return false;
    if (const auto* dict = std::get_if<PlistDict>(&value.Get()))
    {
        for (const auto& [key, item] : *dict)
        {
            if (!EveryValue(item, test))
                return false;
        }
    }
    if (const auto* array = std::get_if<PlistArray>(&value.Get()))
    {
        for (const PlistValue& item : *array)
        {
            if (!EveryValue(item, test))
                return false;
        }
    }
    return true;
}

// The binary writer refuses nulls, 32-bit floats and 64-bit integers (only XML reading and
// callers make them).
bool BinaryWritable(const PlistValue& value)
{
    return !value.Is<PlistNull>() && !value.Is<float>() && !value.Is<int64_t>();
}

// What reads back as itself: the writer keeps a date's whole seconds, and NaN equals nothing.
bool ComesBackAlike(const PlistValue& value)
{
    if (const auto* date = std::get_if<PlistDate>(&value.Get()))
        return std::floor(date->unixSeconds) == date->unixSeconds;
    if (const auto* real = std::get_if<double>(&value.Get()))
        return !std::isnan(*real);
    return true;
}
}

void WriteFuzzSeeds(FuzzSeeds& seeds)
{
    seeds.Add("sample.bplist", Plist::writeBinary(PlistFuzzSample()));
    seeds.Add("sample.plist", Plist::writeXml(PlistFuzzSample()));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    PlistValue value;
    try
    {
        value = Plist::readPlist(std::vector<uint8_t>(data, data + size));
    }
    catch (const PlistError&)
    {
        return 0;
    }
    Plist::writeXml(value);
    if (!EveryValue(value, BinaryWritable))
        return 0;
    try
    {
        const PlistValue copy = Plist::readPlist(Plist::writeBinary(value));
        if (EveryValue(value, ComesBackAlike) && !(copy == value))
        {
            std::fprintf(stderr, "A property list read back differently from its binary copy\n");
            std::abort();
        }
    }
    catch (const PlistError& error)
    {
        std::fprintf(stderr, "A property list that was read could not be written and read again: %s\n", error.what());
        std::abort();
    }
    return 0;
}
