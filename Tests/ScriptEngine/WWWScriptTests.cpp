// Scripts' web requests end to end against a loopback server: WWW over the engine request and
// the host's connection, pumped as the host and the player loop would, its text decoding and
// headers, a coroutine waiting for it, and the response-header parser on its own.
#include <gtest/gtest.h>
#include <png.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "Classes/Darev/WWWConnection.h"
#include "Platform/ScriptRuntime/InternalCalls/WWWCalls.h"
#include "Platform/UrlConnection/UrlConnection.h"
#include "Runtime/core/delayedcalls/DelayedCallManager.h"
#include "Runtime/core/gameobjects/AddComponent.h"
#include "Runtime/core/gameobjects/DestroyObject.h"
#include "Runtime/core/gameobjects/GameObject.h"
#include "Runtime/core/objects/ObjectMap.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/player/PlayerLoop.h"
#include "Runtime/scripting/ScriptBehaviour.h"
#include "Runtime/scripting/ScriptingManager.h"
#include "Runtime/scripting/bindings/BindingSupport.h"
#include "Runtime/textures/Texture2D.h"
#include "ScriptEngine/InternalCalls.h"
#include "ScriptEngine/EngineAssembly.h"
#include "ScriptEngine/WWW.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"
#include "Tests/Support/LoopbackHttpServer.h"
#include "Tests/Support/RecordingHostInterface.h"

namespace WWWScriptTests
{
using RevazErevav::WWW;
using ScriptEngineTests::RaisedBy;
using ScriptEngineTests::Text;
using ScriptEngineTests::UTF8;

// Yields the request it is given once, then counts the frame it came back in.
class WWWWaitingRoutine : public ScriptObject
{
    SCRIPT_CLASS(WWWWaitingRoutine, ScriptObject, kGameAssemblyName, "WWWScriptTests", "WWWWaitingRoutine")
public:
    // The first call, with m_Step at 0, leaves the request in m_Current and returns true. The
    // second records the frame and whether the request was done, then returns false, which ends
    // the routine. So m_Step reads 1 while the coroutine waits and 2 once it has resumed.
    bool MoveNext()
    {
        if (m_Step++ == 0)
        {
            m_Current = m_Request;
            return true;
        }
        m_ResumedAtFrame = GetTimeManager().GetFrameCount();
        m_DoneWhenResumed = m_Request->get_isDone();
        return false;
    }
    ScriptObject* get_Current() { return m_Current; }

    // Set by the test before the coroutine starts, since the second step calls through it without
    // a null check.
    WWW* m_Request;
    ScriptObject* m_Current;
    // No constructor sets this, and the coroutine test counts on a new object starting at 0: it
    // expects 1 right after the start.
    int32_t m_Step;
    int32_t m_ResumedAtFrame;
    bool m_DoneWhenResumed;
};

// Adds nothing to ScriptBehaviour; the coroutine test needs a component on a game object to start
// its routine from.
class WWWTestBehaviour : public RevazErevav::ScriptBehaviour
{
    SCRIPT_CLASS(WWWTestBehaviour, RevazErevav::ScriptBehaviour, kGameAssemblyName, "WWWScriptTests",
                 "WWWTestBehaviour")
};
}

// Declares the routine as an IEnumerator with MoveNext and get_Current, the form in which the test
// passes it to StartCoroutineFromEnumerator.
SCRIPT_MEMBERS(WWWScriptTests::WWWWaitingRoutine)
{
    builder.Interface<System::Collections::IEnumerator>();
    SCRIPT_FIELD(m_Request);
    SCRIPT_FIELD(m_Current);
    SCRIPT_FIELD(m_Step);
    SCRIPT_FIELD(m_ResumedAtFrame);
    SCRIPT_FIELD(m_DoneWhenResumed);
    SCRIPT_METHOD(MoveNext);
    SCRIPT_METHOD(get_Current);
}

SCRIPT_MEMBERS(WWWScriptTests::WWWTestBehaviour) {}

namespace WWWScriptTests
{
namespace
{
// A 2 x 1 RGB image: red, then blue.
std::string TwoPixelPng()
{
    std::string output;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // The address of output travels as libpng's I/O pointer and comes back through png_get_io_ptr.
    // The encoder delivers the file in several pieces, so the callback has to append.
    png_set_write_fn(
        png, &output,
        [](png_structp writer, png_bytep data, png_size_t length) {
            static_cast<std::string*>(png_get_io_ptr(writer))->append(reinterpret_cast<const char*>(data), length);
        },
        nullptr);
    png_set_IHDR(png, info, 2, 1, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // Two pixels of three 8-bit channels make 6 bytes. libpng keeps the row pointers and does not
    // copy the pixels, so both arrays must live until png_write_png returns.
    png_byte row[6] = {255, 0, 0, 0, 0, 255};
    png_bytep rows[1] = {row};
    png_set_rows(png, info, rows);
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return output;
}

class WWWScriptTest : public testing::Test
{
protected:
    // Works on a copy of the callbacks in force, so those that InstallWWWConnectionCallbacks
    // leaves alone stay as they were. This runs before SetUp and so before a test can make a
    // request.
    WWWScriptTest() : m_PreviousCallbacks(GetDarevHostCallbacks())
    {
        DarevHostCallbacks callbacks = m_PreviousCallbacks;
        InstallWWWConnectionCallbacks(callbacks);
        SetDarevHostCallbacks(callbacks);
    }
    // Requests are disposed while the WWW callbacks are still installed and before the members are
    // destroyed, so server and engine are alive for it. A request that a test has disposed itself
    // stays in the list, so Dispose must bear being repeated.
    ~WWWScriptTest() override
    {
        for (WWW* request : m_Requests)
            request->Dispose();
        SetDarevHostCallbacks(m_PreviousCallbacks);
    }

    void SetUp() override
    {
        ASSERT_TRUE(server.IsRunning()) << server.StartError();
        LoopbackResponse latin;
        latin.headers.push_back({"Content-Type", "text/plain; charset='ISO-8859-1'"});
        // The byte 0xE9 is an e acute in ISO-8859-1 but an incomplete sequence in UTF-8, so the
        // text comes out right only if the quoted charset is honoured.
        latin.body = "caf\xE9";
        server.Route("GET", "/latin", latin);
        LoopbackResponse unknown;
        // There is no space before charset and another parameter follows it, so the name has to be
        // cut at the second semicolon to read x-no-such.
        unknown.headers.push_back({"Content-Type", "text/plain;charset=x-no-such; format=flowed"});
        unknown.body = "caf\xC3\xA9";
        server.Route("GET", "/unknown", unknown);
        LoopbackResponse image;
        image.body = TwoPixelPng();
        server.Route("GET", "/image", image);
        // Sends the body back unchanged, which lets a test compare what the server received with
        // what the script reads.
        server.Route("POST", "/echo", [](const LoopbackRequest& request) {
            LoopbackResponse response;
            response.body = request.body;
            return response;
        });
    }

    WWW* Get(const std::string& path)
    {
        m_Requests.push_back(ScriptNew<WWW>(Text(server.Url(path).c_str())));
        return m_Requests.back();
    }
    // A request object made without its constructor, started with a header array of the
    // test's choosing.
    WWW* GetWithHeaders(const std::string& path, const std::vector<std::string>& headers)
    {
        auto* request = static_cast<WWW*>(ScriptRuntime::ObjectNew(ScriptClassOf<WWW>()));
        // Names and values alternate in one array, so {"A", "1", "B"} gives length 3 and a last
        // name without a value.
        auto* flattened = ScriptNewArray<ScriptString*>(static_cast<int32_t>(headers.size()));
        for (size_t i = 0; i < headers.size(); ++i)
            (*flattened)[static_cast<int32_t>(i)] = Text(headers[i].c_str());
        CallEngine<InternalCalls::WWW::InitWWW>(request, Text(server.Url(path).c_str()), nullptr, flattened);
        m_Requests.push_back(request);
        return request;
    }

    // Frames as the host runs them (the connection pumped, then the player loop) until done.
    int PumpUntilDone(WWW* request)
    {
        int frames = 0;
        // Bounds the wait for a request that never completes; the steady clock is unaffected by
        // changes to the system time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!request->get_isDone() && std::chrono::steady_clock::now() < deadline)
        {
            PumpUrlConnections(5);
            EXPECT_TRUE(PlayerLoop());
            ++frames;
        }
        // The loop also ends at the deadline, so this tells a finished request from one that ran
        // out of time. It records a failure but lets the caller go on.
        EXPECT_TRUE(request->get_isDone());
        return frames;
    }

    // Gives an empty request when the server has seen none, so a test fails on its comparison
    // where back() on an empty vector would be undefined.
    LoopbackRequest LastRequest() const
    {
        std::vector<LoopbackRequest> requests = server.Requests();
        return requests.empty() ? LoopbackRequest{} : requests.back();
    }

    DarevHostCallbacks m_PreviousCallbacks;
    // Hands the connection's progress to the requests, as the host's engine side does.
    RecordingHostInterface engine;
    LoopbackHttpServer server;
    std::vector<WWW*> m_Requests;
};
}

TEST_F(WWWScriptTest, ATextResponseIsDecodedInItsCharsetWithItsHeadersUpperCased)
{
    WWW* request = Get("/latin");
    // Nothing has pumped the connection yet, so the request cannot be done. In this state text and
    // headers raise, each with its own wording, while the bytes are an empty array and not null.
    EXPECT_FALSE(request->get_isDone());
    EXPECT_EQ(RaisedBy([&] { request->get_text(); }), "RevazErevav.DarevException: WWW is not ready downloading yet");
    EXPECT_EQ(RaisedBy([&] { request->get_responseHeaders(); }),
              "RevazErevav.DarevException: WWW is not finished downloading yet");
    ASSERT_NE(request->get_bytes(), nullptr);
    EXPECT_EQ(request->get_bytes()->GetLength(), 0);

    PumpUntilDone(request);
    // The four bytes received become five in UTF-8, as 0xE9 turns into C3 A9; get_bytes still
    // gives the four as they were sent.
    EXPECT_EQ(UTF8(request->get_text()), "caf\xC3\xA9");
    EXPECT_EQ(request->get_bytes()->GetLength(), 4);
    EXPECT_EQ(request->get_error(), nullptr);
    WWW::Headers* headers = request->get_responseHeaders();
    // The server sent the name as Content-Type. Only the key is upper-cased: the value keeps its
    // case and its quotes.
    ASSERT_TRUE(headers->ContainsKey(Text("CONTENT-TYPE")));
    EXPECT_EQ(UTF8(headers->get_Item(Text("CONTENT-TYPE"))), "text/plain; charset='ISO-8859-1'");
    EXPECT_EQ(LastRequest().method, "GET");
    EXPECT_EQ(LastRequest().Header("X-Darev-Version"), "4.6.5f1");

    // A charset the library does not know is logged and read as UTF-8.
    WWW* unknown = Get("/unknown");
    PumpUntilDone(unknown);
    // The capture starts after the download has finished, so the message must come from get_text
    // itself.
    ConsoleCapture console;
    EXPECT_EQ(UTF8(unknown->get_text()), "caf\xC3\xA9");
    EXPECT_NE(console.Text().find("Unsupported encoding: 'x-no-such'"), std::string::npos) << console.Text();
}

TEST_F(WWWScriptTest, MissingPagesReportTheStatusAndImagesDecodeIntoTextures)
{
    // SetUp gives this path no route, which is what produces the 404.
    WWW* missing = Get("/missing");
    WWW* image = Get("/image");
    // Before it is done the texture is the error image.
    auto* early = ScriptingObjectToObject<Texture2D>(image->get_texture());
    ASSERT_NE(early, nullptr);
    // The error image is 8 wide and the served one 2, so the width alone shows which of them
    // get_texture returned.
    EXPECT_EQ(early->GetDataWidth(), 8);

    PumpUntilDone(missing);
    PumpUntilDone(image);
    EXPECT_EQ(UTF8(missing->get_error()), "404: Not Found");
    auto* texture = ScriptingObjectToObject<Texture2D>(image->get_texture());
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(texture->GetDataWidth(), 2);
    ColorRGBAf pixels[2];
    ASSERT_TRUE(texture->GetPixels(0, 0, 2, 1, 0, pixels));
    // A channel byte of 255 reads back as 1.0: the left pixel is the red one written first in
    // TwoPixelPng, the right one the blue.
    EXPECT_FLOAT_EQ(pixels[0].r, 1.0f);
    EXPECT_FLOAT_EQ(pixels[1].b, 1.0f);
    // The early result and the later one are separate objects, so each is destroyed on its own.
    DestroySingleObject(early);
    DestroySingleObject(texture);
}

TEST_F(WWWScriptTest, FormsPostTheirBodyAndAnEmptyBodyIsAGet)
{
    auto* form = ScriptNew<RevazErevav::WWWForm>();
    form->AddField(Text("a"), Text("1"));
    // Both parts need encoding: the space in the name becomes "+", and the ampersand in the value
    // becomes %26, as a bare one would start another field.
    form->AddField(Text("b c"), Text("x&y"));
    m_Requests.push_back(ScriptNew<WWW>(Text(server.Url("/echo").c_str()), form));
    PumpUntilDone(m_Requests.back());
    EXPECT_EQ(LastRequest().method, "POST");
    EXPECT_EQ(LastRequest().body, "a=1&b+c=x%26y");
    EXPECT_EQ(LastRequest().Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(UTF8(m_Requests.back()->get_text()), "a=1&b+c=x%26y");

    // A form with no fields has no body to post. The path is routed for GET alone.
    m_Requests.push_back(ScriptNew<WWW>(Text(server.Url("/latin").c_str()), ScriptNew<RevazErevav::WWWForm>()));
    PumpUntilDone(m_Requests.back());
    EXPECT_EQ(LastRequest().method, "GET");

    EXPECT_EQ(RaisedBy([&] { ScriptNew<WWW>(Text("http://127.0.0.1/"), nullptr); }),
              "System.NullReferenceException: Object reference not set to an instance of an object");
}

TEST_F(WWWScriptTest, HeaderArraysBecomeOneHeaderPerNameAndUnsafeHeadersAreLeftOut)
{
    // Each row gives the array passed in, the headers that must arrive exactly once with the given
    // value, and names that must not arrive. Names differing in case stay two headers, a repeated
    // name keeps its last value ("2"), and a trailing name without a value is dropped. In the last
    // row a line break in a value would start a header line of its own, and a space or colon
    // cannot be part of a header name.
    const struct
    {
        std::vector<std::string> flattened;
        std::vector<std::pair<std::string, std::string>> sent;
        std::vector<std::string> absent;
    } cases[] = {
        {{"A", "1", "a", "2"}, {{"A", "1"}, {"a", "2"}}, {}},
        {{"A", "1", "A", "2"}, {{"A", "2"}}, {}},
        {{"A", "1", "B"}, {{"A", "1"}}, {"B"}},
        {{"X-Ok", "1", "X-Bad", "v\r\nInjected: yes", "X Bad", "1", "X:Bad", "1"}, {{"X-Ok", "1"}},
         {"Injected", "X-Bad"}},
    };
    for (const auto& c : cases)
    {
        ConsoleCapture console;
        WWW* request = GetWithHeaders("/latin", c.flattened);
        PumpUntilDone(request);
        LoopbackRequest seen = LastRequest();
        for (const auto& [name, value] : c.sent)
        {
            // Walks the raw list to compare names with their exact case and to notice a header
            // sent twice.
            int count = 0;
            for (const auto& [seenName, seenValue] : seen.headers)
            {
                if (seenName == name)
                {
                    ++count;
                    EXPECT_EQ(seenValue, value) << name;
                }
            }
            EXPECT_EQ(count, 1) << name;
        }
        for (const std::string& name : c.absent)
        {
            EXPECT_FALSE(seen.HasHeader(name)) << name;
        }
        // Picks out the last row, whose array has 8 entries; the others have 4, 4 and 3. It is the
        // row that expects a message.
        if (c.flattened.size() > 4)
        {
            EXPECT_NE(console.Text().find("WWW: the request header 'X-Bad' is left out"), std::string::npos);
        }
    }
}

TEST_F(WWWScriptTest, DisposingTwiceReleasesOnceAndLeavesEveryReadRaising)
{
    // The request is never pumped, so it is disposed while still unfinished.
    WWW* request = Get("/latin");
    request->Dispose();
    request->Dispose();
    EXPECT_EQ(request->m_Ptr, nullptr);
    // The temporary vector lives until the loop ends, and its lambdas refer to the local request
    // pointer.
    for (const auto& read : std::vector<std::function<void()>>{[&] { request->get_url(); },
                                                                [&] { request->get_isDone(); },
                                                                [&] { request->get_bytes(); }})
    {
        EXPECT_EQ(RaisedBy(read), "System.NullReferenceException: WWW class has already been disposed.");
    }
}

TEST_F(WWWScriptTest, ACoroutineYieldingARequestResumesTheFrameAfterItIsDone)
{
    // Both managers are declared ahead of the holder, so they are still there when it is destroyed
    // at the end of the test.
    ScopedManager<TimeManager> time{kTimeManagerSlot};
    ScopedManager<DelayedCallManager> calls{kDelayedCallManagerSlot};
    GameObject* holder = CreateGameObjectWithHideFlags("WWW Holder", true, 0, "Transform", nullptr);
    std::string error;
    auto* behaviour = static_cast<ScriptBehaviour*>(
        AddComponent(*holder, ScriptBehaviour::kClassID, ScriptClassOf<WWWTestBehaviour>(), &error));
    ASSERT_NE(behaviour, nullptr) << error;
    auto* routine = ScriptNew<WWWWaitingRoutine>();
    routine->m_Request = Get("/latin");
    behaviour->StartCoroutineFromEnumerator(routine);
    // Starting the coroutine runs it at once up to its first yield.
    EXPECT_EQ(routine->m_Step, 1);

    // The host's pump finishes the request; the frame that follows resumes the coroutine.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // PumpUntilDone would not do here: it runs a player loop after the pump that completes the
    // request, and that frame could already resume the coroutine. This loop tests between the two
    // and stops before that frame.
    while (std::chrono::steady_clock::now() < deadline)
    {
        PumpUrlConnections(5);
        if (routine->m_Request->get_isDone())
            break;
        EXPECT_TRUE(PlayerLoop());
    }
    ASSERT_TRUE(routine->m_Request->get_isDone());
    EXPECT_EQ(routine->m_Step, 1);
    // Read before the next player loop runs: if the request is done at frame 7, the routine must
    // record 8.
    const int doneFrame = GetTimeManager().GetFrameCount();
    EXPECT_TRUE(PlayerLoop());
    EXPECT_EQ(routine->m_Step, 2);
    EXPECT_TRUE(routine->m_DoneWhenResumed);
    EXPECT_EQ(routine->m_ResumedAtFrame, doneFrame + 1);
    DestroyObjectImmediate(holder, true);
}

TEST(WWWHeaderParsing, LinesBecomeUpperCasedKeysAndTheCharsetIsFoundInTheContentType)
{
    // The input mixes the line endings CR LF, LF and a lone CR. The three entries are STATUS,
    // CONTENT-TYPE and A: "A: 1" and "a: 2" share a key and the later value wins, while
    // "X-Flag:on", the one header without a space after its colon, gives no entry.
    WWW::Headers* headers = WWW::ParseHTTPHeaderString(
        Text("HTTP/1.1 200 OK\r\ncontent-type: text/html; charset='ISO-8859-1'\nX-Flag:on\rA: 1\r\na: 2\n"));
    EXPECT_EQ(headers->get_Count(), 3);
    EXPECT_EQ(UTF8(headers->get_Item(Text("STATUS"))), "HTTP/1.1 200 OK");
    EXPECT_EQ(UTF8(headers->get_Item(Text("CONTENT-TYPE"))), "text/html; charset='ISO-8859-1'");
    EXPECT_EQ(UTF8(headers->get_Item(Text("A"))), "2");
    EXPECT_FALSE(headers->ContainsKey(Text("X-FLAG")));

    // The status line is recognised only as the first line; in second place it adds nothing,
    // leaving A alone.
    WWW::Headers* second = WWW::ParseHTTPHeaderString(Text("A: 1\nHTTP/1.1 200 OK"));
    EXPECT_EQ(second->get_Count(), 1);
    EXPECT_FALSE(second->ContainsKey(Text("STATUS")));
    EXPECT_EQ(RaisedBy([] { WWW::ParseHTTPHeaderString(nullptr); }),
              "System.ArgumentException: input was null to ParseHTTPHeaderString");
}

TEST(WWWEncodings, NamedEncodingsComeFromTheConverterAndUnknownNamesAreRefused)
{
    using System::Text::Encoding;
    Encoding* latin = Encoding::GetEncoding(Text("ISO-8859-1"));
    EXPECT_EQ(UTF8(latin->get_WebName()), "iso-8859-1");
    // Text takes UTF-8, so these five bytes are four characters, and Latin-1 stores each in one
    // byte.
    auto* bytes = latin->GetBytes(Text("caf\xC3\xA9"));
    ASSERT_EQ(bytes->GetLength(), 4);
    EXPECT_EQ((*bytes)[3], 0xE9);
    EXPECT_EQ(UTF8(latin->GetString(bytes)), "caf\xC3\xA9");
    // A character Latin-1 has no byte for becomes "?".
    EXPECT_EQ(latin->GetBytes(Text("\xE2\x82\xAC"))->GetLength(), 1);
    // Compares pointers: these names must give the shared built-in objects, not new encodings that
    // behave alike.
    EXPECT_EQ(Encoding::GetEncoding(Text("UTF-8")), Encoding::get_UTF8());
    EXPECT_EQ(Encoding::GetEncoding(Text("us-ascii")), Encoding::get_ASCII());
    // The utf-8 name is known by itself, but with iconv's //TRANSLIT suffix the whole string is
    // refused and quoted in the message.
    for (const char* name : {"no-such-charset", "utf-8//TRANSLIT", ""})
    {
        EXPECT_EQ(RaisedBy([&] { Encoding::GetEncoding(Text(name)); }),
                  std::string("System.ArgumentException: '") + name + "' is not a supported encoding name.");
    }
}
}
