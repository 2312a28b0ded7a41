/*
 * Tests reading and writing of serialized files from end to end. Most tests describe a file in
 * JSON, let the writer tool turn it into bytes, put those in a temporary folder and open them with
 * SerializedFile, then compare the objects, the tables and the exact console text. Damaged input
 * is made by patching single bytes of a valid file, so the offsets used here depend on the header
 * and metadata layout. Objects that Read returns belong to the test, which has to destroy them
 * itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Runtime/core/files/FileUtility.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/persistence/SerializedFile.h"
#include "Runtime/serialize/ResourceImage.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/persistence/SerializedFileTestClasses.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedDescription.h"

using SerializedFileTestClasses::Holder;
using SerializedTools::Json;

namespace
{
std::string SerializedFileErrorEntry(const std::string& message)
{
    return message + "\n \n(Filename:  Line: 0)\n\n";
}

// Objects can be given in two ways. "class" with "fields" is encoded by the types from kTypesJson,
// while "classID" with "data" stores raw hex bytes, which allows class ids without a description
// and data that is too short or too long.
Json Description(const char* objectsJson, const char* externalsJson = "[]")
{
    Json description = Json::object();
    description["types"] = Json::parse(SerializedFileTestClasses::kTypesJson);
    description["externals"] = Json::parse(externalsJson);
    description["objects"] = Json::parse(objectsJson);
    return description;
}

// a.assets: two holders, the first referring to b.assets' object 2 through external 1,
// the second to the first inside its own file.
Json DescriptionA()
{
    return Description(R"([
      {"localID": 1, "class": "Holder", "fields": {"m_Name": "first", "m_Value": 5, "m_Scale": 1.5,
       "m_Enabled": true, "m_Values": [1, 2.5, -3], "m_Label": "abc", "m_Target": {"m_FileID": 1, "m_PathID": 2}}},
      {"localID": 2, "class": "Holder", "fields": {"m_Name": "second", "m_Value": -7, "m_Scale": 0,
       "m_Enabled": false, "m_Values": [], "m_Label": "", "m_Target": {"m_FileID": 0, "m_PathID": 1}}}
    ])",
                       R"([{"path": "b.assets", "guid": "00112233445566778899aabbccddeeff", "type": 3}])");
}

// Its only object has local id 2 so that the reference (1, 2) in a.assets finds it. The corruption
// test also relies on there being exactly one entry, and on that entry's data ending the file.
Json DescriptionB()
{
    return Description(R"([
      {"localID": 2, "class": "Holder", "fields": {"m_Name": "target", "m_Value": 42, "m_Scale": 2,
       "m_Enabled": true, "m_Values": [4], "m_Label": "b", "m_Target": {"m_FileID": 0, "m_PathID": 0}}}
    ])");
}

// A failed build is reported with EXPECT because ASSERT can't be used in a function that returns a
// value. The test then goes on with whatever bytes there are.
std::vector<uint8_t> Build(const Json& description)
{
    std::vector<uint8_t> bytes;
    std::string error;
    EXPECT_TRUE(SerializedTools::BuildSerializedFile(description, bytes, error)) << error;
    return bytes;
}

// Returns the full path because the loader's messages quote it and the tests build their expected
// text from it.
std::string WriteFixture(const TemporaryFolder& folder, const std::string& name, const std::vector<uint8_t>& bytes)
{
    const std::string path = folder / name;
    EXPECT_TRUE(WriteBytesToFile(bytes.data(), static_cast<int>(bytes.size()), path));
    return path;
}

// Passes no resource images; a test that needs them calls InitializeRead itself.
bool Open(SerializedFile& file, const std::string& path, uint32_t options = 0)
{
    return file.InitializeRead(path, nullptr, 7168, 2, options, 0);
}

// Reads a fresh object with a run-time id; the caller destroys it.
Object* Read(SerializedFile& file, LocalIdentifierInFile localID)
{
    Object* object = nullptr;
    // Starts as true so that the check below proves ReadObject cleared it. The check is skipped
    // when no object came back, since several tests expect exactly that.
    bool typeTreeChanged = true;
    file.ReadObject(localID, 0, kCreateObjectDefault, true, nullptr, &typeTreeChanged, object);
    if (object != nullptr)
    {
        EXPECT_FALSE(typeTreeChanged);
    }
    return object;
}

// Counts the holders alive in the whole process, so callers compare a count from before with one
// from after rather than with zero.
int LiveHolders()
{
    return FindObjectsOfClassID(Holder::kClassID, nullptr, false);
}
}

// Goes full circle: description to bytes, bytes to objects, and objects back to bytes that must
// equal the first ones.
TEST(SerializedFile, WriterFilesReadBackWithTheirObjectsExternalsAndFields)
{
    TemporaryFolder folder;
    const std::vector<uint8_t> bytesA = Build(DescriptionA());
    const std::string pathA = WriteFixture(folder, "a.assets", bytesA);
    const std::string pathB = WriteFixture(folder, "b.assets", Build(DescriptionB()));

    ConsoleCapture console;
    SerializedFile a;
    ASSERT_TRUE(Open(a, pathA));
    EXPECT_EQ(a.GetTargetPlatform(), 9);
    EXPECT_EQ(a.GetEngineVersion(), "4.6.5f1");
    // Open passed 0 for the options, so this bit comes from opening the file.
    EXPECT_EQ(a.GetOptions(), 0x100u);
    ASSERT_EQ(a.GetObjectEntries().size(), 2u);
    EXPECT_EQ(a.GetClassID(1), Holder::kClassID);
    EXPECT_EQ(a.GetHighestLocalID(), 2);
    ASSERT_EQ(a.GetExternalReferences().size(), 1u);
    const ExternalReference& external = a.GetExternalReferences()[0];
    EXPECT_EQ(external.pathName, "b.assets");
    EXPECT_EQ(external.type, 3);
    // Each GUID word holds eight digits of the text in reading order: "00112233" becomes
    // 0x00112233, and the last eight digits, "ccddeeff", become word 3.
    EXPECT_EQ(external.guid.data[0], 0x00112233u);
    EXPECT_EQ(external.guid.data[3], 0xccddeeffu);

    Holder* first = static_cast<Holder*>(Read(a, 1));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetClassID(), Holder::kClassID);
    EXPECT_TRUE(first->IsPersistent());
    EXPECT_STREQ(first->GetName(), "first");
    EXPECT_EQ(first->m_Value, 5);
    EXPECT_EQ(first->m_Scale, 1.5f);
    EXPECT_TRUE(first->m_Enabled);
    EXPECT_EQ(first->m_Values, (std::vector<float>{1, 2.5f, -3}));
    EXPECT_EQ(first->m_Label, "abc");
    // The reference names external 1, which is b.assets, and b's object 2.
    EXPECT_EQ(first->m_TargetFileID, 1);
    EXPECT_EQ(first->m_TargetPathID, 2);

    // No persistent manager resolves references here, so the test follows the pair by hand: file
    // id 1 is the first external, b.assets, and path id 2 is the local id to read in it.
    SerializedFile b;
    ASSERT_TRUE(Open(b, pathB));
    ASSERT_TRUE(b.IsAvailable(first->m_TargetPathID));
    Holder* target = static_cast<Holder*>(Read(b, first->m_TargetPathID));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->m_Value, 42);

    Holder* second = static_cast<Holder*>(Read(a, 2));
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_Value, -7);
    EXPECT_TRUE(second->m_Values.empty());
    // Covers both opens and all three reads, since the capture began before them.
    EXPECT_EQ(console.Text(), "");

    // Writing the objects back through their transfers gives the same file.
    SerializedFile written;
    written.InitializeWrite(SerializedFileWriteSettings());
    // The objects keep only the number 1 for their external file. The table entry it refers to has
    // to be added separately or the bytes would differ.
    written.AddExternalReference(external);
    // Object 2 is written before object 1 on purpose: equal bytes then also show that the order of
    // the WriteObject calls doesn't reach the file.
    ASSERT_TRUE(written.WriteObject(*second, 2));
    ASSERT_TRUE(written.WriteObject(*first, 1));
    std::vector<uint8_t> again;
    ASSERT_TRUE(written.FinishWriting(again));
    EXPECT_EQ(again, bytesA);

    DestroySingleObject(first);
    DestroySingleObject(second);
    DestroySingleObject(target);
}

// Each case damages one thing and has to fail to open, leave both tables empty and log exactly
// what is expected of it.
TEST(SerializedFile, CorruptFilesLogTheirTextAndLoadNothing)
{
    TemporaryFolder folder;
    const std::vector<uint8_t> valid = Build(DescriptionB());
    // The one entry's byte size: header 20, version string 8, platform, type count, wide
    // flag and object count 16, then local id and start.
    const size_t entrySizeOffset = 20 + 8 + 16 + 8;
    // The fixed seed gives the same bytes on every run. The noise case draws first, so moving or
    // resizing it changes the bytes that noisyMetadata gets.
    std::mt19937 random(17);

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string console;  // empty: opening fails silently
    };
    std::vector<Case> cases;
    // One byte less than the 20-byte header.
    cases.push_back({"short", std::vector<uint8_t>(valid.begin(), valid.begin() + 19), ""});
    Case format10 = {"format10", valid, ""};
    // The format is a big-endian word in bytes 8 to 11, so byte 11 holds its low part. The valid
    // file has 9 there; 10 and 1 lie on either side of the accepted formats.
    format10.bytes[11] = 10;
    cases.push_back(format10);
    Case format1 = {"format1", valid, ""};
    format1.bytes[11] = 1;
    cases.push_back(format1);
    Case order = {"order", valid, ""};
    // Byte 16 gives the byte order of the data, with 0 for little-endian; 2 is not an accepted
    // value.
    order.bytes[16] = 2;
    cases.push_back(order);

    Json platform = DescriptionB();
    platform["targetPlatform"] = 13;
    cases.push_back({"platform", Build(platform),
                     SerializedFileErrorEntry("The file can not be loaded because it was created for another build target that is "
                                "not compatible with this platform.\nPlease make sure to build asset bundles using the "
                                "build target platform that it is used by.\nFile's Build target is: 13\n")});
    Json older = DescriptionB();
    older["engineVersion"] = "4.5.0f6";
    cases.push_back({"older", Build(older),
                     SerializedFileErrorEntry("Invalid serialized file version. File: \"" + (folder / "older") +
                                "\". Expected version: 4.6.5f1. Actual version: 4.5.0f6.")});
    // The only object's data reaches the end of the file, so a size one larger ends one byte past
    // it. This is the smallest overrun the open has to notice.
    Case pastEnd = {"pastEnd", valid, ""};
    int32_t size;
    // Copies the four bytes out and back instead of casting the pointer, which avoids alignment
    // and aliasing trouble. The metadata is little-endian, so this expects a little-endian
    // machine.
    std::memcpy(&size, pastEnd.bytes.data() + entrySizeOffset, 4);
    ++size;
    std::memcpy(pastEnd.bytes.data() + entrySizeOffset, &size, 4);
    cases.push_back(pastEnd);
    // Is refused with its own message alone, without the "corrupted" line that platform and older
    // also log.
    Json bigEndian = DescriptionB();
    bigEndian["bigEndian"] = true;
    cases.push_back({"bigEndian", Build(bigEndian),
                     SerializedFileErrorEntry("Failed to read file '" + (folder / "bigEndian") +
                                "' because it is big-endian; only little-endian serialized files can be loaded.")});
    std::vector<uint8_t> noise(4096);
    for (uint8_t& byte : noise)
        byte = static_cast<uint8_t>(random());
    // The random bytes cover the header as well, so this is refused silently like the damaged
    // headers above.
    cases.push_back({"noise", noise, ""});
    // A sound header over random metadata.
    std::vector<uint8_t> noisyMetadata = valid;
    // Leaves the 20 header bytes alone and overwrites the next 40: version text, platform, type
    // count, wide flag, object count, and the entry's local id, start, size and type id.
    for (size_t index = 20; index < 20 + 40; ++index)
        noisyMetadata[index] = static_cast<uint8_t>(random());
    // The word "corrupted" is a marker for the loop below, not the expected text. What is logged
    // first depends on the random bytes, so only the end of the output is compared.
    cases.push_back({"noisyMetadata", noisyMetadata, "corrupted"});

    const int holdersBefore = LiveHolders();
    for (const Case& test : cases)
    {
        const std::string path = WriteFixture(folder, test.name, test.bytes);
        std::string expected = test.console;
        const std::string corrupted = SerializedFileErrorEntry("Failed to read file '" + path + "' because it is corrupted.");
        // These cases log the "corrupted" line after their own text. The pastEnd case has no text
        // of its own and expects just this line.
        if (std::string(test.name) == "platform" || std::string(test.name) == "older" ||
            std::string(test.name) == "pastEnd")
            expected += corrupted;

        ConsoleCapture console;
        SerializedFile file;
        EXPECT_FALSE(Open(file, path)) << test.name;
        if (test.console == "corrupted")
        {
            // The size check has to come first: with a shorter text the unsigned subtraction would
            // wrap around and compare would throw.
            EXPECT_TRUE(console.Text().size() >= corrupted.size() &&
                        console.Text().compare(console.Text().size() - corrupted.size(), corrupted.size(),
                                               corrupted) == 0)
                << test.name << ": " << console.Text();
        }
        else
        {
            EXPECT_EQ(console.Text(), expected) << test.name;
        }
        // Matters most for pastEnd, whose tables are intact apart from one size: a refused file
        // must not keep what was read before the fault showed.
        EXPECT_TRUE(file.GetObjectEntries().empty()) << test.name;
        EXPECT_TRUE(file.GetExternalReferences().empty()) << test.name;
    }
    EXPECT_EQ(LiveHolders(), holdersBefore);
}

// Checks three outcomes: no object and no message for destroyed or absent entries, an object with
// an error when the byte counts differ, and no object with an error when the class is unknown.
TEST(SerializedFile, ReadObjectCreatesOnlyLiveEntriesAndReportsByteCountMismatches)
{
    TemporaryFolder folder;
    // ShortReader reads 8 bytes (an empty name and an int); entries 2 and 3 hold more.
    const std::string path = WriteFixture(
        folder, "objects.assets", Build(Description(R"([
          {"localID": 1, "classID": 176, "data": "0000000007000000"},
          {"localID": 2, "classID": 176, "data": "000000000700000000000000"},
          {"localID": 3, "classID": 114, "data": "000000000700000000000000"},
          {"localID": 4, "classID": 139, "data": ""},
          {"localID": 5, "classID": 176, "destroyed": true, "data": "0000000007000000"}
        ])")));
    SerializedFile file;
    ASSERT_TRUE(Open(file, path));

    ConsoleCapture console;
    EXPECT_EQ(Read(file, 5), nullptr);   // destroyed
    EXPECT_EQ(Read(file, 6), nullptr);   // absent
    EXPECT_EQ(console.Text(), "");

    Object* exact = Read(file, 1);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(static_cast<SerializedFileTestClasses::ShortReader*>(exact)->m_Value, 7);
    EXPECT_EQ(console.Text(), "");

    // The entry holds 12 bytes, of which the name length and the int take 8. The four left over
    // cause the message but don't cost the object.
    Object* longer = Read(file, 2);
    ASSERT_NE(longer, nullptr);  // kept all the same
    EXPECT_EQ(console.Text(), SerializedFileErrorEntry("Mismatched serialization in the builtin class 'ShortReader'. (Read 8 bytes "
                                         "but expected 12 bytes)"));

    if (SerializedFileTestClasses::IsScriptBehaviourStandIn())
    {
        console.Clear();
        Object* script = Read(file, 3);
        ASSERT_NE(script, nullptr);
        EXPECT_EQ(console.Text(),
                  SerializedFileErrorEntry("A script behaviour has a different serialization layout when loading. (Read 8 bytes but "
                             "expected 12 bytes)\nDid you #ifdef DAREV_EDITOR a section of your serialized properties "
                             "in any of your scripts?"));
        DestroySingleObject(script);
    }

    // The entry is live and in the table, but no class is registered under 139, so this failure is
    // logged, unlike the destroyed and absent entries.
    console.Clear();
    EXPECT_EQ(Read(file, 4), nullptr);
    EXPECT_EQ(console.Text(), SerializedFileErrorEntry("Could not produce class with ID 139"));

    // Re-reading into an existing object keeps the object and refreshes its fields.
    static_cast<SerializedFileTestClasses::ShortReader*>(exact)->m_Value = 0;
    Object* same = exact;
    // Passing an object in makes ReadObject fill that one. The fourth argument is false here,
    // where Read passes true, and so the object ends up not persistent. The value was set to 0
    // first so that 7 can only come from this read.
    file.ReadObject(1, 0, kCreateObjectDefault, false, nullptr, nullptr, same);
    EXPECT_EQ(same, exact);
    EXPECT_EQ(static_cast<SerializedFileTestClasses::ShortReader*>(exact)->m_Value, 7);
    EXPECT_FALSE(exact->IsPersistent());

    DestroySingleObject(exact);
    DestroySingleObject(longer);
}

// Object 1 has four of the eight bytes its class asks for: the empty name uses them up and nothing
// is left for m_Value.
TEST(SerializedFile, ShortObjectDataNeverReadsTheNextObject)
{
    TemporaryFolder folder;
    // Two objects back to back: the first's transfer would run into the second's bytes.
    const std::string path = WriteFixture(folder, "short.assets", Build(Description(R"([
          {"localID": 1, "classID": 176, "data": "00000000"},
          {"localID": 2, "classID": 176, "data": "0000000009000000"}
        ])")));
    SerializedFile file;
    ASSERT_TRUE(Open(file, path));
    ConsoleCapture console;
    Object* object = Read(file, 1);
    ASSERT_NE(object, nullptr);  // kept, with the missing bytes read as zeros
    EXPECT_EQ(static_cast<SerializedFileTestClasses::ShortReader*>(object)->m_Value, 0);
    // Looks for a part of the text only, because the message also carries the file's path and the
    // position.
    EXPECT_NE(console.Text().find("' is corrupted! Remove it and launch darev again!\n[Position out of bounds!"),
              std::string::npos)
        << console.Text();
    // The refused read stopped where the data ends, yet the byte count tells what the class asked.
    EXPECT_NE(console.Text().find("Mismatched serialization in the builtin class 'ShortReader'. (Read 8 bytes but "
                                  "expected 4 bytes)"),
              std::string::npos)
        << console.Text();
    DestroySingleObject(object);
}

// The version 1.0 would be refused in an ordinary open, as the older case of the corruption test
// shows. The option lifts that check and marks each object read.
TEST(SerializedFile, BuiltinResourceFilesSkipTheVersionCheckAndHideTheirObjects)
{
    TemporaryFolder folder;
    Json description = DescriptionB();
    description["engineVersion"] = "1.0";
    const std::string path = WriteFixture(folder, "builtin", Build(description));
    SerializedFile file;
    ASSERT_TRUE(Open(file, path, kSerializedFileOptionBuiltinResources));
    // The 0x100 that a plain open also ends with, joined by 0x1000000.
    EXPECT_EQ(file.GetOptions(), 0x1000100u);
    Object* object = Read(file, 2);
    ASSERT_NE(object, nullptr);
    // 15 sets the lowest four hide flags together.
    EXPECT_EQ(object->GetHideFlags(), 15u);
    DestroySingleObject(object);
}

// Follows the object table through queries and changes. The ids leave gaps on purpose, so that
// lookups can't rely on an id's position.
TEST(SerializedFile, ObjectTableQueriesAndMarkDestroyed)
{
    TemporaryFolder folder;
    const std::string path = WriteFixture(folder, "table.assets", Build(Description(R"([
          {"localID": 2, "classID": 176, "data": "0000000001000000"},
          {"localID": 4, "classID": 139, "data": ""},
          {"localID": 6, "classID": 176, "data": "0000000001000000"},
          {"localID": 8, "classID": 176, "destroyed": true, "data": ""}
        ])")));
    SerializedFile file;
    ASSERT_TRUE(Open(file, path));

    std::vector<LocalIdentifierInFile> ids;
    file.GetAllLocalIDs(ids);
    EXPECT_EQ(ids, (std::vector<LocalIdentifierInFile>{2, 6}));  // 4 has no class, 8 is destroyed
    EXPECT_EQ(file.GetClassID(4), 139);
    EXPECT_EQ(file.GetClassID(5), kNoClassID);
    // Entry 8 is in the table but destroyed, so it counts as unavailable just as an absent id
    // does.
    EXPECT_FALSE(file.IsAvailable(8));
    EXPECT_FALSE(file.IsDirty());

    // True means the id had an entry. The entry stays in the table, marked as destroyed, and the
    // file becomes dirty.
    EXPECT_TRUE(file.MarkDestroyed(2));
    EXPECT_FALSE(file.IsAvailable(2));
    EXPECT_TRUE(file.IsDirty());
    EXPECT_FALSE(file.MarkDestroyed(5));  // not in the table: a destroyed entry takes its place
    EXPECT_FALSE(file.IsAvailable(5));
    // Adds a destroyed entry past the end of the table, which raises the highest local id from 8
    // to 9.
    EXPECT_FALSE(file.MarkDestroyed(9));
    EXPECT_EQ(file.GetHighestLocalID(), 9);
    std::vector<LocalIdentifierInFile> order;
    for (const ObjectEntry& entry : file.GetObjectEntries())
        order.push_back(entry.localID);
    // New entries land in id order: 5 goes between 4 and 6, and 9 at the end.
    EXPECT_EQ(order, (std::vector<LocalIdentifierInFile>{2, 4, 5, 6, 8, 9}));
    // Past a gap an id's distance from the first id names another entry: still found.
    EXPECT_EQ(file.GetClassID(4), 139);
    // The first id is 2, so counting on from it would put 6 at index 4, where 8 is; it really sits
    // at index 3. For 7 the same count gives index 5, which holds 9, so the id found there has to
    // be compared.
    EXPECT_EQ(file.GetClassID(6), 176);
    EXPECT_EQ(file.GetClassID(7), kNoClassID);

    ExternalReference added;
    added.pathName = "library/extra.assets";
    file.AddExternalReference(added);
    ASSERT_EQ(file.GetExternalReferences().size(), 1u);
    EXPECT_EQ(file.GetExternalReferences()[0].pathName, "library/extra.assets");

    // A file that was never opened still answers: 0 as its highest id and -2 as its platform.
    SerializedFile empty;
    EXPECT_EQ(empty.GetHighestLocalID(), 0);
    EXPECT_EQ(empty.GetTargetPlatform(), -2);
}

// Opens a file that lies inside a larger stream, which itself is cut into separate blocks of
// memory.
TEST(SerializedFile, MemoryBlocksWithABaseOffsetAcrossABlockBoundary)
{
    const std::vector<uint8_t> file = Build(DescriptionA());
    // The file starts 16 bytes before the end of the first block, so its header spans two.
    // (Object data aligns counted from the stream's start, so files start on 4 bytes.)
    const uint32_t baseOffset = kSerializedFileMemoryBlockSize - 16;
    // The filler isn't zero, so a read that ignores the base offset meets 0xEE bytes instead of a
    // plausible header.
    std::vector<uint8_t> stream(baseOffset + file.size(), 0xEE);
    std::copy(file.begin(), file.end(), stream.begin() + baseOffset);
    // The first block ends after 16 bytes of the file. The last four header bytes, starting with
    // the byte order, open the second block.
    std::vector<uint8_t> first(stream.begin(), stream.begin() + kSerializedFileMemoryBlockSize);
    std::vector<uint8_t> second(stream.begin() + kSerializedFileMemoryBlockSize, stream.end());
    uint8_t* blocks[] = {first.data(), second.data()};

    SerializedFile serialized;
    // The size counts from the start of the stream, filler included, and not from the base offset.
    ASSERT_TRUE(serialized.InitializeMemoryBlocks("ignored", blocks, static_cast<uint32_t>(stream.size()), baseOffset,
                                                  0));
    EXPECT_TRUE(serialized.IsOpenedFromMemory());
    // The name passed in isn't kept for a file opened from memory.
    EXPECT_EQ(serialized.GetStreamName(), "none");
    Holder* holder = static_cast<Holder*>(Read(serialized, 1));
    ASSERT_NE(holder, nullptr);
    EXPECT_STREQ(holder->GetName(), "first");
    EXPECT_EQ(holder->m_Values, (std::vector<float>{1, 2.5f, -3}));
    DestroySingleObject(holder);

    // The same file cut one byte short no longer opens.
    SerializedFile shorter;
    // The blocks are unchanged and only the stated size shrinks, so the size written in the header
    // no longer fits what is available.
    EXPECT_FALSE(shorter.InitializeMemoryBlocks("ignored", blocks, static_cast<uint32_t>(stream.size() - 1), baseOffset,
                                                0));
}

// Runs the same description through several formats, with wide and narrow ids mixed in, and
// expects the same objects from each format that opens.
TEST(SerializedFile, OlderFormatsAndWideIDs)
{
    TemporaryFolder folder;
    struct Case
    {
        int version;
        bool wideIDs;
        bool opens;
    } cases[] = {
        {9, true, true},
        {8, false, true},
        {7, true, true},
        // Before format 7 a file has no engine version, so a file with objects is refused.
        {6, false, false},
    };
    for (const Case& test : cases)
    {
        Json description = DescriptionA();
        description["version"] = test.version;
        description["wideIDs"] = test.wideIDs;
        const std::string path = WriteFixture(folder, "format" + std::to_string(test.version), Build(description));
        ConsoleCapture console;
        SerializedFile file;
        ASSERT_EQ(Open(file, path), test.opens) << test.version;
        if (!test.opens)
        {
            // Nothing follows "Actual version:" but the full stop, because format 6 stores no
            // version to print. The "corrupted" line comes second, as with any wrong version.
            EXPECT_EQ(console.Text(),
                      SerializedFileErrorEntry("Invalid serialized file version. File: \"" + path +
                                 "\". Expected version: 4.6.5f1. Actual version: .") +
                          SerializedFileErrorEntry("Failed to read file '" + path + "' because it is corrupted."));
            continue;
        }
        EXPECT_EQ(file.GetExternalReferences()[0].pathName, "b.assets");
        Holder* holder = static_cast<Holder*>(Read(file, 2));
        ASSERT_NE(holder, nullptr) << test.version;
        EXPECT_STREQ(holder->GetName(), "second");
        EXPECT_EQ(holder->m_Value, -7);
        DestroySingleObject(holder);
    }

    // An old file without objects opens whatever its version text.
    Json empty = Description("[]", R"([{"path": "c.assets"}])");
    // With no objects there is nothing a wrong engine version could misread, and format 5 opens
    // although format 6 with objects was refused above.
    empty["version"] = 5;
    SerializedFile file;
    ASSERT_TRUE(Open(file, WriteFixture(folder, "format5", Build(empty))));
    EXPECT_EQ(file.GetExternalReferences()[0].pathName, "c.assets");
}

// Checks the bounds of a list stored outside the object data, at the exact end of the image, just
// past it and far past it.
TEST(SerializedFile, ArraysInAResourceImageAreReadOnlyInsideIt)
{
    TemporaryFolder folder;
    // The image: four bytes of something else, then the floats 0.5 and 2.
    const std::vector<uint8_t> image = {9, 9, 9, 9, 0, 0, 0, 0x3f, 0, 0, 0, 0x40};
    const std::string imagePath = WriteFixture(folder, "image.assets.res", image);
    // Each object: empty name, then (count 2, offset), then m_After.
    const std::string path = WriteFixture(folder, "image.assets", Build(Description(R"([
          {"localID": 1, "classID": 188, "data": "00000000020000000400000005000000"},
          {"localID": 2, "classID": 188, "data": "00000000020000000800000005000000"},
          {"localID": 3, "classID": 188, "data": "00000000ffffff3f0000000005000000"}
        ])")));
    ResourceImage resource(imagePath, false);
    // Only slot 1 is filled, and ImageHolder's transfer picks its image through
    // kResourceImageDefault.
    ResourceImage* images[kSerializedFileResourceImageCount] = {nullptr, &resource, nullptr};
    SerializedFile file;
    ASSERT_TRUE(file.InitializeRead(path, images, 7168, 2, 0, 0));

    ConsoleCapture console;
    auto* inside = static_cast<SerializedFileTestClasses::ImageHolder*>(Read(file, 1));
    ASSERT_NE(inside, nullptr);
    // Two floats from offset 4 end at 4 + 2 * 4 = 12, exactly the image's size, so the last valid
    // position is accepted.
    EXPECT_EQ(inside->m_Samples, (std::vector<float>{0.5f, 2}));
    // Shows that reading went on in the object data right after the offset, not in the image.
    EXPECT_EQ(inside->m_After, 5);
    EXPECT_EQ(console.Text(), "");

    // One float past the image's end, and a count far beyond the image: no data.
    for (LocalIdentifierInFile localID : {2, 3})
    {
        console.Clear();
        auto* outside = static_cast<SerializedFileTestClasses::ImageHolder*>(Read(file, localID));
        ASSERT_NE(outside, nullptr);
        EXPECT_TRUE(outside->m_Samples.empty()) << localID;
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // prefix and lets more text follow.
        EXPECT_EQ(console.Text().rfind(SerializedFileErrorEntry("Resource image for '" + path + "' couldn't be loaded!"), 0), 0u)
            << console.Text();
        DestroySingleObject(outside);
    }
    DestroySingleObject(inside);
}

// Entries keep whatever class id they carry, the stored 1012 read as 1011: an id past the
// registry's (renamed or damaged) is noted at the open, stays in the table and reads as a class
// that cannot be produced, and only classes with a factory are listed.
TEST(SerializedFile, EveryEntryStaysAndAClassNoOneHasIsReportedWhenRead)
{
    TemporaryFolder folder;
    const std::string path = WriteFixture(folder, "classes.assets", Build(Description(R"([
          {"localID": 2, "classID": 231, "data": "0000000001000000"},
          {"localID": 3, "classID": 30000, "data": "0000000001000000"},
          {"localID": 4, "classID": 236, "data": ""},
          {"localID": 5, "classID": 1012, "data": ""}
        ])")));
    // The capture has to start before the open, because that is when class ids outside the
    // registry are noted.
    ConsoleCapture console;
    SerializedFile file;
    ASSERT_TRUE(Open(file, path));
    for (const char* note : {"path id 3 has class id 30000", "path id 4 has class id 236", "path id 5 has class id 1011"})
        EXPECT_NE(console.Text().find(path + ": the object with " + note + ", outside the class registry"),
                  std::string::npos)
            << console.Text();
    ASSERT_EQ(file.GetObjectEntries().size(), 4u);
    // Entries are ordered by local id, so index 3 is local id 5, stored with 1012. The class id
    // and the type id are both changed to 1011.
    EXPECT_EQ(file.GetObjectEntries()[3].classID, 1011);
    EXPECT_EQ(file.GetObjectEntries()[3].typeID, 1011);
    std::vector<LocalIdentifierInFile> ids;
    file.GetAllLocalIDs(ids);
    // 231 is the only id of the four with a factory behind it. The others stay in the table but
    // aren't listed.
    EXPECT_EQ(ids, (std::vector<LocalIdentifierInFile>{2}));
    const struct
    {
        LocalIdentifierInFile localID;
        ClassID classID;
    } unknown[] = {{3, 30000}, {4, 236}, {5, 1011}};
    for (const auto& entry : unknown)
    {
        SCOPED_TRACE(entry.localID);
        // Available means only that a live entry exists; whether its class can be produced shows
        // at the read.
        EXPECT_TRUE(file.IsAvailable(entry.localID));
        EXPECT_EQ(file.GetClassID(entry.localID), entry.classID);
        console.Clear();
        EXPECT_EQ(Read(file, entry.localID), nullptr);
        EXPECT_EQ(console.Text(), SerializedFileErrorEntry("Could not produce class with ID " +
                                                           std::to_string(entry.classID)));
    }
    // An id without a class is derived from nothing, and nothing is derived from it. Both sides
    // are tried because either could index past the registry.
    EXPECT_FALSE(IsDerivedFrom(kNoClassID, Holder::kClassID));
    EXPECT_FALSE(IsDerivedFrom(Holder::kClassID, 30000));
}

// Checks the short fault text for each kind of broken file; a sound file gives an empty text.
TEST(SerializedFile, StartUpFaultsNameTheCause)
{
    TemporaryFolder folder;
    const std::vector<uint8_t> sound = Build(DescriptionB());
    std::vector<uint8_t> wrongVersion = sound;
    wrongVersion[11] = 42;  // the big-endian version word
    std::vector<uint8_t> corrupt = sound;
    // Bytes 0 to 3 hold the metadata size, big-endian. With both low bytes at 0xFF it is at least
    // 65535, far more than this small file holds.
    corrupt[3] = 0xFF;  // metadata larger than the file says it is
    corrupt[2] = 0xFF;
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        std::string fault;
    };
    const Case cases[] = {
        {"sound.assets", sound, ""},
        {"half.assets", std::vector<uint8_t>(sound.begin(), sound.begin() + sound.size() / 2),
         "truncated at byte " + std::to_string(sound.size() / 2)},
        {"short.assets", std::vector<uint8_t>(sound.begin(), sound.begin() + 12), "truncated at byte 12"},
        {"version.assets", wrongVersion, "wrong format version 42"},
        {"corrupt.assets", corrupt, "corrupt"},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(DescribeSerializedFileFault(WriteFixture(folder, entry.name, entry.bytes)), entry.fault) << entry.name;
    // A missing file and a missing folder on the way to it give the same answer.
    EXPECT_EQ(DescribeSerializedFileFault(folder / "absent.assets"), "missing");
    EXPECT_EQ(DescribeSerializedFileFault(folder / "absent/x.assets"), "missing");
    EXPECT_EQ(DescribeSerializedFileFault(folder / ""), "unreadable (a folder)");
}
