/*
 * Builds serialized files from JSON descriptions, dumps them back to JSON, and checks bytes,
 * values and error texts at each step. Single fields are written without a file around them, to
 * pin down their layout and the refusal of bad values. Whole files are compared with a golden
 * file, or dumped with the types of the description that built them, because the dump needs those
 * types to turn object bytes into fields. Errors are compared as complete texts, so rewording a
 * message in the writer or the dump breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tests/Runtime/persistence/SerializedFileTestData.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tools/SerializedWriter/SerializedDescription.h"
#include "Tools/SerializedWriter/SerializedObjectData.h"

using SerializedFileTestData::FromHex;
using SerializedTools::Json;

namespace
{
// The object bytes one field of the given type and value is written as.
std::string FieldBytes(const std::string& field, const std::string& value, std::string* error = nullptr)
{
    // The field becomes the only one of a class named Probe, so error paths start with "Probe."
    // The value is stored under "f", so each field description must use that name.
    SerializedTools::ClassType type;
    std::string message;
    const Json description = Json::parse(R"({"class": "Probe", "fields": [)" + field + "]}");
    // A bad type is told apart from a bad value: its message is the returned text and `error`
    // stays untouched.
    if (!SerializedTools::ParseClassType(description, type, message))
        return "type error: " + message;
    SerializedTools::ObjectDataWriter writer;
    const Json fields = Json::parse(R"({"f": )" + value + "}");
    if (!SerializedTools::WriteObjectData(type.root, fields, writer, message))
    {
        if (error != nullptr)
            *error = message;
        // This is not valid hex, so a layout case whose value is refused fails its comparison even
        // though it passes no `error`.
        return "error";
    }
    return SerializedTools::BytesToHex(writer.Bytes().data(), writer.Bytes().size());
}

// The types come from the description that built the file. A failure is recorded but does not stop
// the test, and the caller then goes on with whatever `dumped` holds.
Json Dump(const std::vector<uint8_t>& bytes, const Json& description)
{
    std::vector<SerializedTools::ClassType> types;
    std::string error;
    EXPECT_TRUE(SerializedTools::ParseClassTypes(description, types, error)) << error;
    Json dumped;
    EXPECT_TRUE(SerializedTools::DumpSerializedFile(bytes, "test", types, dumped, error)) << error;
    return dumped;
}

// One description with the cases a round trip could lose: objects listed out of id order, a number
// too big for 32 bits, a bool and a three-byte vector that need padding, a class with no type
// whose data is raw, and a destroyed object without data. The floats 0.5 and -2 are exact in
// binary, so they come back equal.
const char* const kMixedDescription = R"({
  "types": [
    {"class": "Holder", "classID": 200, "fields": [
      {"name": "m_Name", "type": "string"},
      {"name": "m_Enabled", "type": "bool", "align": true},
      {"name": "m_Values", "type": "vector", "element": {"type": "float"}},
      {"name": "m_Bytes", "type": "vector", "element": {"type": "UInt8"}},
      {"name": "m_Target", "type": "PPtr<Holder>"},
      {"name": "m_Big", "type": "SInt64"},
      {"name": "m_Points", "type": "vector", "element": {"type": "Vector2f",
        "fields": [{"name": "x", "type": "float"}, {"name": "y", "type": "float"}]}},
      {"name": "m_Blob", "type": "TypelessData"}
    ]}
  ],
  "externals": [{"path": "b.assets"}],
  "objects": [
    {"localID": 3, "class": "Holder", "fields": {
      "m_Name": "abc", "m_Enabled": true, "m_Values": [0.5, -2], "m_Bytes": [1, 2, 3],
      "m_Target": {"m_FileID": 1, "m_PathID": 7}, "m_Big": -5000000000,
      "m_Points": [{"x": 1, "y": 2}], "m_Blob": "dead"}},
    {"localID": 1, "classID": 201, "data": "0102030405"},
    {"localID": 2, "classID": 200, "destroyed": true, "data": ""}
  ]
})";
}

TEST(SerializedDescription, GoldenFileIsWrittenByteForByte)
{
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(SerializedTools::BuildSerializedFileFromText(SerializedFileTestData::kGoldenFileDescription, bytes,
                                                             error))
        << error;
    // Compared as hex so that a failure prints readable text. The golden side is 120 bytes, so a
    // longer or shorter file fails too. The vector from FromHex lives until the whole statement
    // ends, which keeps its data() pointer valid.
    EXPECT_EQ(SerializedTools::BytesToHex(bytes.data(), bytes.size()),
              SerializedTools::BytesToHex(FromHex(SerializedFileTestData::kGoldenFileHex).data(), 120));
}

TEST(SerializedDescription, FieldLayouts)
{
    // The expected hex is split where one part of the layout ends, and the compiler joins the
    // pieces. Numbers are little-endian: 513 is 0x0201 and is written as 01 02. A vector is a
    // four-byte count, its elements and padding to 4, so one UInt16 takes 4 + 2 + 2 bytes. The
    // plain array node at the end gets no padding and stops after 5 bytes.
    struct Case
    {
        const char* field;
        const char* value;
        const char* bytes;
    } cases[] = {
        // A string is its count, its characters and padding to 4.
        {R"({"name": "f", "type": "string"})", R"("abc")", "03000000" "61626300"},
        {R"({"name": "f", "type": "string"})", R"("")", "00000000"},
        {R"({"name": "f", "type": "bool", "align": true})", "true", "01000000"},
        {R"({"name": "f", "type": "UInt16"})", "513", "0102"},
        {R"({"name": "f", "type": "vector", "element": {"type": "UInt16"}})", "[1]", "01000000" "0100" "0000"},
        {R"({"name": "f", "type": "vector", "element": {"type": "UInt8"}})", R"("0a0b")", "02000000" "0a0b0000"},
        {R"({"name": "f", "type": "vector", "element": {"type": "int"}})", "[1, -1]",
         "02000000" "01000000" "ffffffff"},
        {R"({"name": "f", "type": "PPtr<Mesh>"})", R"({"m_FileID": 1, "m_PathID": 2})", "01000000" "02000000"},
        {R"({"name": "f", "type": "TypelessData"})", R"("01")", "01000000" "01000000"},
        {R"({"name": "f", "type": "TypelessData"})", R"("")", "00000000"},
        {R"({"name": "f", "type": "double"})", "1", "000000000000f03f"},
        {R"({"name": "f", "type": "UInt64"})", "18446744073709551615", "ffffffffffffffff"},
        // The engine's own form of an array node.
        {R"({"name": "f", "type": "Array", "array": true,
             "children": [{"name": "size", "type": "int"}, {"name": "data", "type": "SInt8"}]})",
         "[-1]", "01000000" "ff"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(FieldBytes(test.field, test.value), test.bytes) << test.field << " " << test.value;
}

TEST(SerializedDescription, BadValuesAreRefusedWithThePath)
{
    // The numbers lie one step outside their type's range: 256 is past 255 and -32769 is below
    // -32768. A PPtr needs both of its fields and takes no others. In [1, true, 1.5] the error
    // names index 2, so `true` was accepted as an int before it.
    struct Case
    {
        const char* field;
        const char* value;
        const char* message;
    } cases[] = {
        {R"({"name": "f", "type": "UInt8"})", "256", "Probe.f: 256 is not a UInt8"},
        {R"({"name": "f", "type": "SInt16"})", "-32769", "Probe.f: -32769 is not a SInt16"},
        {R"({"name": "f", "type": "unsigned int"})", "-1", "Probe.f: -1 is not a unsigned int"},
        {R"({"name": "f", "type": "float"})", R"("x")", R"(Probe.f: "x" is not a float)"},
        {R"({"name": "f", "type": "PPtr<Mesh>"})", R"({"m_FileID": 1})", "Probe.f: the field 'm_PathID' has no value"},
        {R"({"name": "f", "type": "PPtr<Mesh>"})", R"({"m_FileID": 1, "m_PathID": 2, "m_Other": 3})",
         "Probe.f: a PPtr<Mesh> has no field 'm_Other'"},
        {R"({"name": "f", "type": "vector", "element": {"type": "int"}})", "[1, true, 1.5]",
         "Probe.f[2]: 1.5 is not a int"},
        {R"({"name": "f", "type": "TypelessData"})", R"("0g")", "Probe.f: '0g' is not hex digits"},
    };
    for (const Case& test : cases)
    {
        std::string error;
        // The returned "error" shows that the type itself was accepted and the value was refused.
        EXPECT_EQ(FieldBytes(test.field, test.value, &error), "error") << test.field;
        EXPECT_EQ(error, test.message);
    }
    // An unknown type is refused before its value is looked at, so the message arrives as the
    // returned text.
    EXPECT_EQ(FieldBytes(R"({"name": "f", "type": "Thing"})", "1"),
              "type error: unknown type 'Thing' of field 'f' (a structure needs \"fields\")");
}

TEST(SerializedDescription, FileErrorsNameTheObject)
{
    // No types are described here, so an object can only be raw data with a class id of its own.
    // Each case leaves out or repeats one thing such an object needs. An object without a local id
    // has nothing to be named by, so its own JSON is quoted instead.
    struct Case
    {
        const char* objects;
        const char* message;
    } cases[] = {
        {R"([{"localID": 1, "classID": 5, "data": ""}, {"localID": 1, "classID": 5, "data": ""}])",
         "object 1: the local id is used twice"},
        {R"([{"localID": 1, "class": "Nothing"}])", "object 1: no type describes the class 'Nothing'"},
        {R"([{"localID": 1, "data": ""}])", "object 1: needs a class id (0 to 32767) from \"classID\" or its type"},
        {R"([{"localID": 1, "classID": 7}])", "object 1: needs \"fields\" of a described class or raw \"data\""},
        {R"([{"classID": 7}])", "an object needs an integer \"localID\": {\"classID\":7}"},
    };
    for (const Case& test : cases)
    {
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(SerializedTools::BuildSerializedFileFromText(std::string(R"({"objects": )") + test.objects + "}",
                                                                  bytes, error));
        EXPECT_EQ(error, test.message);
    }
    std::vector<uint8_t> bytes;
    std::string error;
    // The description has no objects, so the version is the only thing wrong with it. 10 is one
    // past the highest version accepted.
    EXPECT_FALSE(SerializedTools::BuildSerializedFileFromText(R"({"version": 10})", bytes, error));
    EXPECT_EQ(error, "the format version must be 2 to 9");
}

TEST(SerializedDescription, DumpGivesBackTheDescriptionAndRebuildsTheSameBytes)
{
    const Json description = Json::parse(kMixedDescription);
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(description, bytes, error)) << error;

    const Json dumped = Dump(bytes, description);
    // The description sets no version, engine version or platform, so these are the values the
    // writer fills in by itself.
    EXPECT_EQ(dumped["version"], 9);
    EXPECT_EQ(dumped["engineVersion"], "4.6.5f1");
    EXPECT_EQ(dumped["targetPlatform"], 9);
    EXPECT_EQ(dumped["externals"][0]["path"], "b.assets");
    ASSERT_EQ(dumped["objects"].size(), 3u);
    // Table order is local id order.
    EXPECT_EQ(dumped["objects"][0]["localID"], 1);
    // No type describes class 201, so its data comes back as the same hex it was given.
    EXPECT_EQ(dumped["objects"][0]["data"], "0102030405");
    EXPECT_EQ(dumped["objects"][1]["destroyed"], true);
    // Holder has local id 3, so it is last here although it is first in the description, which is
    // why it is compared with object 0 there.
    const Json& holder = dumped["objects"][2];
    EXPECT_EQ(holder["class"], "Holder");
    EXPECT_EQ(holder["fields"], description["objects"][0]["fields"]);

    Json rebuilt = dumped;
    // Holder's fields can be turned into bytes only through its type, so the types are supplied
    // again. All the rest comes from the dump, so equal bytes prove that it kept everything the
    // file holds.
    rebuilt["types"] = description["types"];
    std::vector<uint8_t> again;
    ASSERT_TRUE(SerializedTools::BuildSerializedFile(rebuilt, again, error)) << error;
    EXPECT_EQ(again, bytes);
}

TEST(SerializedDescription, OlderFormatsAndByteOrdersRoundTrip)
{
    // These are all the versions the writer accepts, each in both byte orders, which makes 16
    // files.
    for (int version = 2; version <= 9; ++version)
    {
        for (bool bigEndian : {false, true})
        {
            Json description = Json::parse(kMixedDescription);
            description["version"] = version;
            description["bigEndian"] = bigEndian;
            // Asked for in every version: a format without the flag must still build, and its dump
            // then says false.
            description["wideIDs"] = true;
            std::vector<uint8_t> bytes;
            std::string error;
            ASSERT_TRUE(SerializedTools::BuildSerializedFile(description, bytes, error)) << error;

            const Json dumped = Dump(bytes, description);
            EXPECT_EQ(dumped["version"], version);
            EXPECT_EQ(dumped["bigEndian"], bigEndian);
            // Objects are in local id order in every version, so index 0 is the raw object and
            // index 2 is Holder.
            ASSERT_EQ(dumped["objects"].size(), 3u) << version;
            EXPECT_EQ(dumped["objects"][0]["data"], "0102030405") << version;
            // Path names are in every format; the wide-id flag from format 7 on.
            EXPECT_EQ(dumped["externals"][0]["path"], "b.assets");
            EXPECT_EQ(dumped["wideIDs"], version >= 7);
            // Object data of a big-endian file shows as bytes.
            EXPECT_EQ(dumped["objects"][2].contains("fields"), !bigEndian) << version;
        }
    }
}

TEST(SerializedDescription, DumpRefusesDataThatDoesNotMatchTheType)
{
    // The data is a little-endian element count followed by ints. The dump checks the count
    // against the bytes that are left before it trusts it: in the third case the count is 1, but
    // one byte remains where an int takes four. The error therefore points at byte 0, where the
    // count starts. In the last case the empty list is valid and the extra byte aa is what gets
    // refused.
    struct Case
    {
        const char* data;
        const char* message;
    } cases[] = {
        {"ffffff7f00000000", "dump: object 1: Counted.m_List: bad element count 2147483647 at byte 0"},
        {"ffffffff", "dump: object 1: Counted.m_List: bad element count -1 at byte 0"},
        {"0100000001", "dump: object 1: Counted.m_List: bad element count 1 at byte 0"},
        {"00000000aa", "dump: object 1: Counted: 1 bytes left after the last field"},
    };
    for (const Case& test : cases)
    {
        Json description = Json::parse(R"({
          "types": [{"class": "Counted", "classID": 200, "fields": [{"name": "m_List", "type": "vector",
                     "element": {"type": "int"}}]}]})");
        // The innermost pairs form one object and the outer braces make it the array's only
        // element. Raw data is written without being matched to the class's type, so the build
        // succeeds and the mismatch first shows in the dump.
        description["objects"] = Json::array({{{"localID", 1}, {"classID", 200}, {"data", test.data}}});
        std::vector<uint8_t> bytes;
        std::string error;
        ASSERT_TRUE(SerializedTools::BuildSerializedFile(description, bytes, error)) << error;
        std::vector<SerializedTools::ClassType> types;
        ASSERT_TRUE(SerializedTools::ParseClassTypes(description, types, error));
        Json dumped;
        EXPECT_FALSE(SerializedTools::DumpSerializedFile(bytes, "dump", types, dumped, error));
        // The name passed to the dump, "dump", opens the message, followed by the object and the
        // path of the field.
        EXPECT_EQ(error, test.message);
    }
}
