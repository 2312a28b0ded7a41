/*
 * Checks reading and writing of property lists in their binary and XML forms by comparing whole
 * value trees, exact bytes and pieces of error messages. Valid lists mostly go through the writer
 * and back through the reader. Lists the writer would not produce are put together byte by byte
 * with BinaryOf, and some are then damaged at a fixed position, so those tests depend on its exact
 * layout. ErrorOf turns a thrown PlistError into text, which lets a failure be checked like any
 * other value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "Game/PropertyLists/Plist.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"

namespace plist_tests
{
using namespace Corvane::Speck;
using Bytes = std::vector<uint8_t>;

// A binary list of the given objects, each a marker and payload, with one-byte offsets and
// references.
Bytes BinaryOf(const std::vector<Bytes>& objects)
{
    Bytes file = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    Bytes offsets;
    for (const Bytes& object : objects)
    {
        // An offset is the object's place in the whole file, header included, so the first object
        // is at 8. One byte holds it, which limits such a file to objects and table starting below
        // 256.
        offsets.push_back(static_cast<uint8_t>(file.size()));
        file.insert(file.end(), object.begin(), object.end());
    }
    const size_t tableAt = file.size();
    file.insert(file.end(), offsets.begin(), offsets.end());
    // The trailer's numbers are big-endian, so each small value goes into the last byte of its
    // field: 6 is the offset width, 7 the reference width, 15 the object count and 31 the place of
    // the offset table. Bytes 16 to 23 stay 0, which makes the first object given the root.
    Bytes trailer(32, 0);
    trailer[6] = 1;
    trailer[7] = 1;
    trailer[15] = static_cast<uint8_t>(objects.size());
    trailer[31] = static_cast<uint8_t>(tableAt);
    file.insert(file.end(), trailer.begin(), trailer.end());
    return file;
}

// Only PlistError is caught; another exception passes through and fails the test. A read that
// succeeds gives "no error", which matches none of the expected messages.
std::string ErrorOf(const std::function<void()>& read)
{
    try
    {
        read();
    }
    catch (const PlistError& error)
    {
        return error.what();
    }
    return "no error";
}

std::string XmlDict(const std::string& content)
{
    return "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>" + content + "</dict></plist>";
}

// The objects of a one-value binary list: the bytes after the header up to the offset table.
Bytes ObjectBytes(const Bytes& file)
{
    // Takes only the last byte of the table's position, so this holds while the table starts below
    // 256. For the value true the table is at 9, and the one byte from 8 up to 9 is returned.
    const size_t tableAt = file[file.size() - 1];
    return Bytes(file.begin() + 8, file.begin() + static_cast<long>(tableAt));
}

TEST(Plist, TheFormIsBinaryOnlyBehindItsEightByteMark)
{
    EXPECT_EQ(Plist::getPlistType(Bytes{'b', 'p', 'l', 'i', 's', 't', '0', '0', 0xD0}), plistType::Binary);
    // One byte short of the mark is taken as XML, and so is an empty file. Telling the form never
    // fails.
    EXPECT_EQ(Plist::getPlistType(Bytes{'b', 'p', 'l', 'i', 's', 't', '0'}), plistType::Xml);
    EXPECT_EQ(Plist::getPlistType(Bytes{}), plistType::Xml);
}

TEST(Plist, TheBinaryWriterPicksTheShortestIntegersAndCounts)
{
    struct Case
    {
        PlistValue value;
        Bytes object;
    };
    // The low half of an integer's marker is a power of two: 0x11 is two bytes, 0x12 four, 0x13
    // eight. 300 is 0x012C and takes two. Shorter integers are read as unsigned, so -1 needs all
    // eight. The 2 in 0x62 counts UTF-16 units, not bytes. The date is stored as seconds since
    // 2001, here 1.0, which is 3F F0 and six zero bytes.
    const Case cases[] = {
        {int32_t(300), {0x11, 0x01, 0x2C}},
        {int32_t(-1), {0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {int32_t(70000), {0x12, 0x00, 0x01, 0x11, 0x70}},
        {0.0, {0x22, 0, 0, 0, 0}},
        {true, {0x09}},
        {std::string("ab"), {0x52, 'a', 'b'}},
        // Beyond ASCII the units go as UTF-16, big-endian: "é€".
        {std::string("\xC3\xA9\xE2\x82\xAC"), {0x62, 0x00, 0xE9, 0x20, 0xAC}},
        // 2001-01-01 00:00:01.9 keeps its whole second.
        {PlistDate{978307201.9}, {0x33, 0x3F, 0xF0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.object));
        EXPECT_EQ(ObjectBytes(Plist::writeBinary(c.value)), c.object);
    }

    // Fifteen is the first count that does not fit the marker, because a low half of F means that
    // an integer with the count follows. So 0xDF is followed by 0x10 0x0F, a one-byte 15.
    PlistDict fifteen;
    for (int i = 0; i < 15; ++i)
        fifteen.emplace_back("k" + std::to_string(i), int32_t(i));
    const Bytes file = Plist::writeBinary(fifteen);
    EXPECT_EQ(Bytes(file.begin() + 8, file.begin() + 11), (Bytes{0xDF, 0x10, 0x0F}));
}

TEST(Plist, BothFormsRoundTripEveryKind)
{
    const PlistDict value = {
        {"name", std::string("Tobbin \xC3\xA9")},
        {"level", int32_t(-70000)},
        {"speed", 2.5},
        {"on", false},
        {"saved", PlistDate{978307261.0}},
        {"blob", PlistData{0, 1, 254, 255}},
        {"list", PlistArray{int32_t(1), std::string("two <&>"), PlistArray{true}}},
    };
    EXPECT_EQ(Plist::readPlist(Plist::writeBinary(value)), PlistValue(value));

    // XML reals are 32-bit floats.
    PlistDict asXml = value;
    // Index 2 is the "speed" entry, so the order of the list above matters. 2.5 is exact as a
    // float, so only the kind of the value changes.
    asXml[2].second = 2.5f;
    EXPECT_EQ(Plist::readPlistSource(Plist::writeXml(value)), PlistValue(asXml));
    EXPECT_NE(Plist::writeXml(value).find("    <key>list</key>\n    <array>\n      <integer>1</integer>"), std::string::npos)
        << Plist::writeXml(value);

    // 65,536 elements: the references follow the four-byte count integer.
    PlistArray many(65536, int32_t(7));
    const Bytes big = Plist::writeBinary(PlistDict{{"many", many}});
    EXPECT_EQ(Plist::readPlist(big), PlistValue(PlistDict{{"many", many}}));
}

TEST(Plist, TheBinaryReaderTakesTheFormsOwnReadings)
{
    // An 8-byte integer keeps its low 32 bits: 2^32 + 5 is 5; so does one of 16 bytes.
    EXPECT_EQ(Plist::readPlist(BinaryOf({{0x13, 0, 0, 0, 1, 0, 0, 0, 5}})), PlistValue(int32_t(5)));
    // The last four bytes, FF FF FF FE, give -2. The ones set higher up must not show in the
    // result.
    EXPECT_EQ(Plist::readPlist(BinaryOf({{0x14, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0xFF, 0xFF, 0xFF, 0xFE}})),
              PlistValue(int32_t(-2)));
    // A null element stays in an array.
    EXPECT_EQ(Plist::readPlist(BinaryOf({{0xA2, 1, 2}, {0x00}, {0x09}})), PlistValue(PlistArray{PlistNull{}, true}));
    // One-byte strings are ASCII: a byte above 127 reads as '?'.
    EXPECT_EQ(Plist::readPlist(BinaryOf({{0x52, 'a', 0xE9}})), PlistValue(std::string("a?")));
}

TEST(Plist, MalformedBinaryListsFailWithAFormatError)
{
    struct Case
    {
        const char* what;
        Bytes file;
        const char* message;
    };
    Bytes shortTrailer = BinaryOf({{0x09}});
    // Position 9 is the only entry of the offset table. Without it the table the trailer points to
    // would lie inside the trailer itself.
    shortTrailer.erase(shortTrailer.begin() + 9);
    Bytes wideReferences = BinaryOf({{0xA1, 0}});
    // Counted from the end this is byte 7 of the trailer, the reference width: 32 - 25 = 7.
    wideReferences[wideReferences.size() - 25] = 9;
    Bytes offsetPastTable = BinaryOf({{0x09}});
    // The file is 42 bytes long: 8 of header, 1 object, 1 offset and 32 of trailer. An object at
    // 200 is therefore outside it.
    offsetPastTable[9] = 200;
    // References count objects from 0, so 0xA1 with 0 is an array holding itself, and 5 points
    // past a list of one. A dictionary gives its key references first and then its values: in
    // 0xD2, 1, 1, 2, 2 both keys are object 1.
    const Case cases[] = {
        {"too short", Bytes{'b', 'p', 'l', 'i', 's', 't', '0', '0', 1, 2}, "trailer"},
        {"trailer cut", shortTrailer, "malformed"},
        {"reference width 9", wideReferences, "width"},
        {"offset past the table", offsetPastTable, "offset"},
        {"reference past the objects", BinaryOf({{0xA1, 5}}), "does not exist"},
        {"an array holding itself", BinaryOf({{0xA1, 0}}), "contains itself"},
        {"a string past the end", BinaryOf({{0x5F, 0x10, 0x7F, 'a'}}), "past the object table"},
        {"an integer of 16 bytes cut short", BinaryOf({{0x14, 0}}), "past the object table"},
        {"a set", BinaryOf({{0xC0}}), "This type is not supported"},
        {"a number key", BinaryOf({{0xD1, 1, 1}, {0x10, 3}}), "key is not a string"},
        {"a repeated key", BinaryOf({{0xD2, 1, 1, 2, 2}, {0x51, 'k'}, {0x09}}), "same key"},
        {"a date in the year 10000", BinaryOf({{0x33, 0x42, 0x6F, 0xFF, 0, 0, 0, 0, 0}}), "years 1 to 9999"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_NE(ErrorOf([&] { Plist::readPlist(c.file); }).find(c.message), std::string::npos)
            << ErrorOf([&] { Plist::readPlist(c.file); });
    }

    // 514 arrays, each holding the next: deeper than 512.
    PlistValue nested = true;
    for (int i = 0; i < 514; ++i)
        nested = PlistArray{nested};
    EXPECT_NE(ErrorOf([&] { Plist::readPlist(Plist::writeBinary(nested)); }).find("deeper than 512"),
              std::string::npos);

    // Twenty arrays each holding the next twice unfold into 2^20 values.
    std::vector<Bytes> doubling;
    // Array i names object i + 1 twice, and object 20 is the single true. The file stays under 256
    // bytes, has no cycle and is only about twenty deep, so only the limit on unfolded values,
    // 2^18 against 2^20, can stop it.
    for (uint8_t i = 0; i < 20; ++i)
        doubling.push_back({0xA2, static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 1)});
    doubling.push_back({0x09});
    EXPECT_NE(ErrorOf([&] { Plist::readPlist(BinaryOf(doubling)); }).find("2^18 values"), std::string::npos);
}

TEST(Plist, TheXmlReaderKeepsToItsElements)
{
    // In an XML dictionary a null value drops its key, while the binary reader keeps a null in an
    // array. The spaces around -3 are ignored.
    EXPECT_EQ(Plist::readPlistSource(XmlDict("<key>a</key><null/><key>b</key><integer> -3 </integer>")),
              PlistValue(PlistDict{{"b", int32_t(-3)}}));
    // One o'clock at +01:00 is midnight UTC, so the zone has to be taken off to get 978307200.
    EXPECT_EQ(Plist::readPlistSource(XmlDict("<key>d</key><date>2001-01-01T01:00:00+01:00</date>")),
              PlistValue(PlistDict{{"d", PlistDate{978307200.0}}}));
    struct Case
    {
        std::string document;
        const char* message;
    };
    // 2147483648 is one more than the largest 32-bit integer. Unlike the binary reader, which
    // keeps the low bits, the XML reader refuses it.
    const Case cases[] = {
        {XmlDict("<key>n</key><integer>2147483648</integer>"), "too large or too small for an Int32"},
        {XmlDict("<key>r</key><real>1.5</real>"), "Plist Node `real' is not supported"},
        {XmlDict("<key>a</key>"), "Dictionary elements must have an even number of child nodes"},
        {XmlDict("<string>a</string><true/>"), "expected a key node"},
        {XmlDict("<key>a</key><true/><key>a</key><false/>"), "same key"},
        {XmlDict("<key>d</key><data>AB=C</data>"), "not a valid Base-64"},
        {XmlDict("<key>d</key><date>yesterday</date>"), "not a valid AllXsd value"},
        {"<plist><array/></plist>", "not a dict"},
        {"<plist><dict>", "not well-formed"},
        {"<!DOCTYPE plist [<!ENTITY lol \"lol\">]><plist><dict/></plist>", "declares an entity"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.document);
        EXPECT_NE(ErrorOf([&] { Plist::readPlistSource(c.document); }).find(c.message), std::string::npos)
            << ErrorOf([&] { Plist::readPlistSource(c.document); });
    }
}

TEST(Plist, ValuesTheBinaryFormCannotHoldAreRefusedNotDropped)
{
    // The kind decides, not the size: an int64_t 5 is refused although an int32_t 5 would be
    // written, and a float is refused where a double is taken.
    for (const PlistValue& value : {PlistValue(PlistNull{}), PlistValue(1.5f), PlistValue(int64_t(5))})
    {
        const std::string error = ErrorOf([&] { Plist::writeBinary(PlistArray{value}); });
        EXPECT_NE(error.find("' is unhandled"), std::string::npos) << error;
    }
    EXPECT_EQ(ErrorOf([&] { Plist::writeBinary(PlistArray{PlistNull{}}); }), "Value type 'null' is unhandled");
}

TEST(Plist, FilesAndStreamsAreWrittenAndReadInBothForms)
{
    TemporaryFolder folder;
    const PlistDict value = {{"__InputJump", int32_t(32)}};
    Plist::writeBinary(value, folder / "binary.plist");
    Plist::writeXml(value, folder / "text.plist");
    // The caller does not name the form; it is told from the file's content, not from its
    // extension, which is the same for both.
    EXPECT_EQ(Plist::readPlist(folder / "binary.plist"), PlistValue(value));
    EXPECT_EQ(Plist::readPlist(folder / "text.plist"), PlistValue(value));
    EXPECT_NE(ErrorOf([&] { Plist::readPlist(folder / "absent.plist"); }).find("Could not find file"),
              std::string::npos);

    std::stringstream binary;
    Plist::writeBinary(value, binary);
    EXPECT_EQ(Plist::getPlistType(binary), plistType::Binary);
    EXPECT_EQ(Plist::readPlist(binary, plistType::Auto), PlistValue(value)) << "read again from the start";
    std::stringstream text;
    Plist::writeXml(value, text);
    EXPECT_EQ(Plist::getPlistType(text), plistType::Xml);
    // Needed because a read with a given form starts where the stream stands, and getPlistType has
    // already read from it. The binary read above goes without this, since Auto goes back to the
    // start.
    text.seekg(0);
    EXPECT_EQ(Plist::readPlist(text, plistType::Xml), PlistValue(value));
    // A given form reads on from where the stream stands.
    std::stringstream behind("junk" + binary.str());
    // Skips the four bytes of "junk". The offsets inside the list count from its own header, so
    // the reader must not take them as places in the stream.
    behind.seekg(4);
    EXPECT_EQ(Plist::readPlist(behind, plistType::Binary), PlistValue(value));
}

TEST(PlistDateConverter, TimeStampsCountFrom2001)
{
    EXPECT_EQ(PlistDateConverter::GetAppleTime(978307200), 0);
    EXPECT_EQ(PlistDateConverter::GetUnixTime(1), 978307201);
    // Half a second before 2001 is -0.5 and becomes -1, not 0: the fraction is dropped towards the
    // earlier second, before 2001 as well as after it.
    EXPECT_EQ(PlistDateConverter::ConvertToAppleTimeStamp(PlistDate{978307199.5}), -1.0);
    EXPECT_EQ(PlistDateConverter::ConvertFromAppleTimeStamp(60.0), (PlistDate{978307260.0}));
}
}
