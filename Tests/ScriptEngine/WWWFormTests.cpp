// Web request text helpers: URL and quoted-printable escaping, the seven-bit test, the
// encodings they stand on, and form bodies in both layouts, checked byte for byte.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/ScriptRuntime/ScriptEncoding.h"
#include "Runtime/scripting/bindings/RandomBindings.h"
#include "ScriptEngine/Random.h"
#include "ScriptEngine/WWW.h"
#include "ScriptEngine/WWWForm.h"
#include "ScriptEngine/WWWTranscoder.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

namespace WWWFormTests
{
namespace
{
using RevazErevav::WWWForm;
using RevazErevav::WWWTranscoder;
using ScriptEngineTests::RaisedBy;
using ScriptEngineTests::Text;
using ScriptEngineTests::UTF8;
using System::Text::Encoding;
using Bytes = ScriptArrayOf<uint8_t>;

// Copies by size, not up to a terminator, so zero bytes inside the data are kept.
Bytes* MakeBytes(const std::string& data)
{
    Bytes* bytes = ScriptNewArray<uint8_t>(static_cast<int32_t>(data.size()));
    for (std::size_t i = 0; i < data.size(); ++i)
        (*bytes)[static_cast<int32_t>(i)] = static_cast<uint8_t>(data[i]);
    return bytes;
}

std::string AsString(const Bytes* bytes)
{
    return std::string(bytes->begin(), bytes->end());
}

// Also checks that Content-Type is the only header the form sets.
std::string ContentTypeOf(WWWForm* form)
{
    System::Collections::Hashtable* headers = form->get_headers();
    EXPECT_EQ(headers->get_Count(), 1);
    return UTF8(static_cast<ScriptString*>(headers->get_Item(Text("Content-Type"))));
}

// A fixed starting point for the generator. The boundary test sets it twice, to get the same draws
// for its expected text and for the form.
const ScriptRandomState kSeedOneState{1u, 1812433254u, 1900727103u, 3690981084u};

// Forms draw their boundary from the shared generator: each test starts it from a known
// state and gives the process's sequence back.
class WWWFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        m_Saved = GetScriptRandomState();
        SetScriptRandomState(kSeedOneState);
    }
    void TearDown() override { SetScriptRandomState(m_Saved); }

    ScriptRandomState m_Saved{};
};

TEST(WWWTranscoderTest, EscapesTextForUrlsAndQuotedPrintable)
{
    struct Case
    {
        const char* text;
        const char* url;
        const char* qp;
    };
    // The two forms differ in more than the escape sign. URLs use lowercase hex and "+" for a
    // space; quoted-printable uses uppercase hex and "_" for a space, so a real underscore must
    // become "=5F" there. Escaping works on encoded bytes, which is why e-acute gives two escapes.
    const Case cases[] = {
        {"", "", ""},
        {"a b/c", "a+b%2fc", "a_b/c"},
        {"\xC3\xA9", "%c3%a9", "=C3=A9"},
        {"a_b c", "a_b+c", "a=5Fb_c"},
        {"_-.~", "_-.~", "=5F-.~"},
        {"@:=", "%40%3a%3d", "@:=3D"},
        {"x&y", "x%26y", "x=26y"},
        {"\t\x7F", "%09%7f", "=09=7F"},
    };
    Encoding* utf8 = Encoding::get_UTF8();
    for (const Case& c : cases)
    {
        EXPECT_EQ(UTF8(WWWTranscoder::URLEncode(Text(c.text), utf8)), c.url) << c.text;
        EXPECT_EQ(UTF8(WWWTranscoder::QPEncode(Text(c.text), utf8)), c.qp) << c.text;
    }
}

// The rule byte by byte, to hold the escaping's faster paths (whole runs of letters and digits,
// blocks of kept bytes, escapes without branches near the end of the output) against.
std::string ReferenceURLEscape(const std::string& bytes)
{
    static const std::string forbidden = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static const char* hex = "0123456789abcdef";
    std::string out;
    // Unsigned, because a signed byte such as 0xE9 would be negative and index outside the hex
    // digits. For "/" (0x2F) the high half gives 2 and the low half f, hence "%2f".
    for (unsigned char b : bytes)
    {
        if (b == ' ')
            out += '+';
        else if (b >= 33 && b <= 126 && forbidden.find(static_cast<char>(b)) == std::string::npos)
            out += static_cast<char>(b);
        else
            out += {'%', hex[b >> 4], hex[b & 15]};
    }
    return out;
}

TEST_F(WWWFormTest, EveryLengthAndPositionEscapesAsTheRuleSays)
{
    // Runs of letters and digits 0 to 33 long with one other byte at each place: the end of a
    // block of eight, the overlapping last eight and the short texts all meet one.
    const unsigned char others[] = {' ', '%', '-', '~', 0x00, 0x7F, 0xE9, 0xFF};
    // 36 characters, so the longest prefix of 33 still fits.
    const std::string run = "aZ09kQxy7MnBcDeFgHiJkLmNoPqRsTuVwXyZ";
    int mismatches = 0;
    for (std::size_t length = 0; length <= 33; ++length)
    {
        // Each length gives the plain run plus eight variants per position: length 2 makes 1 + 2 *
        // 8 = 17 texts.
        std::vector<std::string> texts{run.substr(0, length)};
        for (std::size_t at = 0; at < length; ++at)
            for (unsigned char other : others)
            {
                std::string text = run.substr(0, length);
                text[at] = static_cast<char>(other);
                texts.push_back(text);
            }
        for (const std::string& text : texts)
        {
            const std::string expected = ReferenceURLEscape(text);
            // The comma expression counts the mismatch while streaming nothing, so every failure
            // is both reported and counted.
            if (AsString(WWWTranscoder::URLEncode(MakeBytes(text))) != expected)
                ADD_FAILURE() << "bytes \"" << text << "\"" << (++mismatches, "");
            // A form writes names from UTF-16 (non-ASCII through UTF-8) and values from bytes.
            WWWForm* form = ScriptNew<WWWForm>();
            // A zero byte would cut the name short at c_str, and 0xFF never occurs in UTF-8. Such
            // texts are tested as values only, and the name falls back to a plain run.
            const std::string name = text.find('\0') == std::string::npos && text.find('\xFF') == std::string::npos
                                         ? text
                                         : std::string("n") + run.substr(0, length);
            form->AddField(Text(name.c_str()), Text("v"));
            // The expected name is taken after its trip through a script string. A lone 0xE9 is
            // not valid UTF-8, so the comparison uses what the string really holds.
            const std::string nameBytes = UTF8(Text(name.c_str()));
            if (AsString(form->get_data()) != ReferenceURLEscape(nameBytes) + "=v")
                ADD_FAILURE() << "name \"" << name << "\"" << (++mismatches, "");
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(WWWTranscoderTest, ATableThatEscapesLettersStillEscapesThem)
{
    WWWTranscoder::EnsureTables();
    // Letters normally pass unescaped, so a fast path that copies whole runs must still obey the
    // given table. The text is 11 bytes, longer than one block of eight: the eight "a" and "b"
    // bytes are escaped and the three "c" bytes are kept.
    Bytes* lettersToo = MakeBytes("ab");
    EXPECT_EQ(AsString(WWWTranscoder::Encode(MakeBytes("abcabcabcab"), '%', '+', lettersToo, true)),
              "%61%62c%61%62c%61%62c%61%62");
}

TEST(WWWTranscoderTest, EscapeUrlKeepsNullAndEmptyAndUsesUtf8)
{
    // EscapeURL answers null for a null text or a null encoding, while the transcoder below it
    // raises for null.
    EXPECT_EQ(RevazErevav::WWW::EscapeURL(nullptr), nullptr);
    EXPECT_EQ(UTF8(RevazErevav::WWW::EscapeURL(Text(""))), "");
    EXPECT_EQ(RevazErevav::WWW::EscapeURL(Text("a"), nullptr), nullptr);
    EXPECT_EQ(UTF8(RevazErevav::WWW::EscapeURL(Text("a b/c"))), "a+b%2fc");
    EXPECT_EQ(UTF8(RevazErevav::WWW::EscapeURL(Text("\xC3\xA9"))), "%c3%a9");
    // ASCII writes "?" for e-acute, which is then escaped.
    EXPECT_EQ(UTF8(RevazErevav::WWW::EscapeURL(Text("\xC3\xA9"), Encoding::get_ASCII())), "%3f");
}

TEST(WWWTranscoderTest, SevenBitCleanAndNullArguments)
{
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(MakeBytes("")));
    // The clean range is 32 to 126: a space and "~" are its ends, and 0x1F and 0x7F lie just
    // outside.
    EXPECT_TRUE(WWWTranscoder::SevenBitClean(MakeBytes(" ~")));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(MakeBytes("a\x1F")));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(MakeBytes("\x7F")));
    EXPECT_FALSE(WWWTranscoder::SevenBitClean(Text("\xC3\xA9"), Encoding::get_UTF8()));
    // rfind from position 0 tests for a prefix, so the rest of the exception text is left open.
    EXPECT_EQ(RaisedBy([] { WWWTranscoder::URLEncode(static_cast<Bytes*>(nullptr)); }).rfind("System.ArgumentNull", 0),
              0u);
    EXPECT_EQ(RaisedBy([] { WWWTranscoder::URLEncode(nullptr, Encoding::get_UTF8()); }).rfind("System.ArgumentNull", 0),
              0u);
    EXPECT_EQ(UTF8(Encoding::get_UTF8()->get_WebName()), "utf-8");
    EXPECT_EQ(AsString(WWWTranscoder::Byte2Hex(0xA7, WWWTranscoder::ucHexChars)), "A7");
}

TEST_F(WWWFormTest, UrlEncodedBodyJoinsEscapedPairs)
{
    WWWForm* form = ScriptNew<WWWForm>();
    // A form without fields gives an empty body. get_data can be called again after more fields
    // are added, as the rest of the test does.
    EXPECT_EQ(AsString(form->get_data()), "");
    form->AddField(Text("a"), Text("1"));
    form->AddField(Text("b c"), Text("x&y"));
    EXPECT_EQ(AsString(form->get_data()), "a=1&b+c=x%26y");
    EXPECT_EQ(ContentTypeOf(form), "application/x-www-form-urlencoded");
    // A long pair after short ones: the body's buffer grows with what it already holds.
    const std::string longValue(300, '/');
    // Each of the 300 slashes grows to three bytes, so the escaped value alone is 900 bytes.
    form->AddField(Text("long"), Text(longValue.c_str()));
    std::string escaped;
    for (int i = 0; i < 300; ++i)
        escaped += "%2f";
    EXPECT_EQ(AsString(form->get_data()), "a=1&b+c=x%26y&long=" + escaped);
    // The type of a text field is recorded even though the URL-encoded body never writes it.
    EXPECT_EQ(UTF8((*form->types)[0]), "text/plain; charset=\"utf-8\"");
}

TEST_F(WWWFormTest, RefusedArgumentsLeaveTheListsEqual)
{
    WWWForm* form = ScriptNew<WWWForm>();
    // The four lists run in parallel, with one index describing one field, so a refused call must
    // not have added to some of them and not to others.
    EXPECT_NE(RaisedBy([&] { form->AddField(Text("a"), nullptr); }), "");
    EXPECT_NE(RaisedBy([&] { form->AddField(Text("a"), Text("1"), nullptr); }), "");
    EXPECT_EQ(RaisedBy([&] { form->AddBinaryData(Text("f"), nullptr); }).rfind("System.NullReference", 0), 0u);
    EXPECT_EQ(form->fieldNames->Count(), 0);
    EXPECT_EQ(form->fileNames->Count(), 0);
    EXPECT_EQ(form->formData->Count(), 0);
    EXPECT_EQ(form->types->Count(), 0);
    // The null contents still switched the form to multipart.
    EXPECT_TRUE(form->containsFiles);
}

TEST_F(WWWFormTest, BoundaryIsFortyAlphanumericsFromTheGenerator)
{
    static const char kAlphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::string expected;
    // The upper bound of an integer Range is exclusive: it yields 48 to 109, and subtracting 48
    // gives the 62 indices of the alphabet.
    for (int i = 0; i < 40; ++i)
        expected += kAlphabet[RevazErevav::Random::Range(48, 110) - 48];
    // The loop above used up 40 draws; without this the form, which draws its boundary when
    // created, would continue the sequence and differ.
    SetScriptRandomState(kSeedOneState);
    WWWForm* form = ScriptNew<WWWForm>();
    EXPECT_EQ(AsString(form->boundary), expected);
}

TEST_F(WWWFormTest, BinaryDataDefaultsFollowThePngSignature)
{
    const std::string signature = "\x89PNG\r\n\x1A\n";
    WWWForm* form = ScriptNew<WWWForm>();
    Bytes* png = MakeBytes(signature + "x");
    form->AddBinaryData(Text("img"), png);
    // The signature alone is not enough: with exactly these eight bytes and nothing after them the
    // data counts as plain binary and gets ".dat".
    form->AddBinaryData(Text("sig"), MakeBytes(signature));
    form->AddBinaryData(Text("f"), MakeBytes("z"), Text("n.txt"), Text("text/plain"));
    EXPECT_EQ(UTF8((*form->fileNames)[0]), "img.png");
    EXPECT_EQ(UTF8((*form->types)[0]), "image/png");
    // Compares pointers: the form keeps the caller's array itself, not a copy.
    EXPECT_EQ((*form->formData)[0], png);
    EXPECT_EQ(UTF8((*form->fileNames)[1]), "sig.dat");
    EXPECT_EQ(UTF8((*form->types)[1]), "application/octet-stream");
    EXPECT_EQ(UTF8((*form->fileNames)[2]), "n.txt");
    EXPECT_EQ(UTF8((*form->types)[2]), "text/plain");
}

TEST_F(WWWFormTest, MultipartBodyMatchesTheLayout)
{
    WWWForm* form = ScriptNew<WWWForm>();
    // Lengths are given explicitly because the data contains a zero byte, where a plain literal
    // would end.
    const std::string png = std::string("\x89PNG\r\n\x1A\n", 8) + std::string("\0\1", 2);
    form->AddField(Text("msg"), Text("hi"));
    form->AddBinaryData(Text("pic"), MakeBytes(png));
    const std::string b = AsString(form->boundary);
    // Each part opens with a line break, two dashes and the boundary, the first part included. The
    // closing boundary has two more dashes. Only the file part carries a filename, and its bytes
    // go in unescaped.
    const std::string golden = "\r\n--" + b +
                               "\r\nContent-Type: text/plain; charset=\"utf-8\""
                               "\r\nContent-disposition: form-data; name=\"msg\"\r\n\r\nhi"
                               "\r\n--" +
                               b +
                               "\r\nContent-Type: image/png"
                               "\r\nContent-disposition: form-data; name=\"pic\"; filename=\"pic.png\"\r\n\r\n" +
                               png + "\r\n--" + b + "--\r\n";
    EXPECT_EQ(AsString(form->get_data()), golden);
    EXPECT_EQ(ContentTypeOf(form), "multipart/form-data; boundary=\"" + b + "\"");
}

TEST_F(WWWFormTest, UncleanPartNamesBecomeEncodedWords)
{
    struct Case
    {
        const char* name;
        const char* written;
    };
    // A name is wrapped when it holds a byte outside the clean range, a quote or backslash that
    // would break the quoted header value, or "=?", which would itself read as the start of an
    // encoded word.
    const Case cases[] = {
        {"plain", "plain"},
        {"a\tb", "=?utf-8?Q?a=09b?="},
        {"x=?y", "=?utf-8?Q?x=3D=3Fy?="},
        {"q\"x", "=?utf-8?Q?q=22x?="},
        {"s\\x", "=?utf-8?Q?s=5Cx?="},
        {"\xC3\xA9 e", "=?utf-8?Q?=C3=A9_e?="},
    };
    for (const Case& c : cases)
    {
        WWWForm* form = ScriptNew<WWWForm>();
        // The same text serves as field name and file name, so one search checks both places.
        form->AddBinaryData(Text(c.name), MakeBytes("z"), Text(c.name), Text("t"));
        const std::string body = AsString(form->get_data());
        const std::string expected =
            std::string("name=\"") + c.written + "\"; filename=\"" + c.written + "\"\r\n\r\nz";
        EXPECT_NE(body.find(expected), std::string::npos) << c.name << "\n" << body;
    }
}
}
}
