// Application, Debug, Time and PlayerPrefs as script code uses them over the running engine:
// the time setters' limits, preference kinds, the player's fixed facts, authorization answers
// and the log handler's registration, combination and failures; SystemInfo's texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Platform/ScriptRuntime/InternalCalls/SystemInfoCalls.h"
#include "Platform/ScriptRuntime/ScriptInternalCall.h"
#include "Platform/ScriptRuntime/ScriptSerialization.h"
#include "Runtime/core/device/DeviceInfo.h"
#include "Runtime/core/objects/ManagerContext.h"
#include "Runtime/core/time/TimeManager.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/handheld/PlayerPrefs.h"
#include "Runtime/scripting/UserAuthorization.h"
#include "ScriptEngine/EngineAssembly.h"
#include "Tests/Runtime/core/files/TemporaryFolder.h"
#include "Tests/Runtime/core/time/ServicesTestSupport.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"
#include "Tests/Support/ConsoleCapture.h"

namespace Tests
{
// Log handlers for the tests: one records, one raises.
class LogListener : public ScriptObject
{
    // Declares the class to the script runtime as Tests.LogListener in the game assembly, so that
    // delegates can be bound to its methods like those of a game script.
    SCRIPT_CLASS(LogListener, ScriptObject, kGameAssemblyName, "Tests", "LogListener")
public:
    ScriptString* m_Name;
    // Shared by the listeners of a test, so the order of entries also shows the order in which
    // combined handlers ran. The fixture empties it before and after each test.
    static inline std::vector<std::string> s_Heard;

    // Writes "name:condition:type", for example "a:bad:0" for an error with the text "bad" heard
    // by listener a. The stack trace is left out.
    void Hear(ScriptString* condition, ScriptString*, RevazErevav::LogType type)
    {
        s_Heard.push_back(ScriptRuntime::StringToUTF8(m_Name) + ":" + ScriptRuntime::StringToUTF8(condition) + ":" +
                          std::to_string(static_cast<int>(type)));
    }
    void Refuse(ScriptString*, ScriptString*, RevazErevav::LogType)
    {
        // Noted before raising, because nothing after the raise would run; the entry proves that
        // the handler was reached.
        s_Heard.push_back("refused");
        ScriptRuntime::RaiseNew("System", "InvalidOperationException", "the handler refuses");
    }
};

// ListenerCallback looks methods up by the names listed here, so a handler missing from this list
// can't be bound.
SCRIPT_MEMBERS(LogListener)
{
    SCRIPT_FIELD(m_Name);
    SCRIPT_METHOD(Hear);
    SCRIPT_METHOD(Refuse);
}
}

namespace ScriptEngineTests
{
namespace
{
using Tests::LogListener;
using ScriptApplication = RevazErevav::Application;
using ScriptDebug = RevazErevav::Debug;
using ScriptPrefs = RevazErevav::PlayerPrefs;
using ScriptTime = RevazErevav::Time;

// Makes a named listener and binds a delegate to the method with the given name. An unknown name
// gives null, and registering null means no handler, so a misspelt name shows up as an empty
// s_Heard, not as an error here.
ScriptApplication::LogCallback* ListenerCallback(const char* name, const char* method)
{
    LogListener* listener = ScriptNew<LogListener>();
    listener->m_Name = Text(name);
    ScriptClass* klass = ScriptClassOf<LogListener>();
    for (int i = 0; i < ScriptRuntime::ClassGetMethodCount(klass); ++i)
    {
        ScriptMethod* candidate = ScriptRuntime::ClassGetMethod(klass, i);
        if (std::strcmp(ScriptRuntime::MethodGetName(candidate), method) == 0)
            return ScriptDelegateCreate<ScriptApplication::LogCallback>(listener, candidate);
    }
    return nullptr;
}

// Runs each test on a new TimeManager placed in the time slot, starting from a fixed step of 0.02.
// The clock is declared first, so it is built before the manager and outlives it.
class TimeScriptTest : public testing::Test
{
protected:
    void SetUp() override { m_Time->SetFixedTimestep(0.02f); }

    ManualClock m_Clock;
    ScopedManager<TimeManager> m_Time{kTimeManagerSlot};
};

// Points the preferences at a temporary folder for the length of a test, so what it stores and
// deletes stays apart from the preferences kept elsewhere.
class PlayerPrefsScriptTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder function is a lambda without captures, which can't reach m_Folder, so the
        // path goes through a static member. It has to be set before the function is installed.
        s_Folder = m_Folder.Path();
        m_Previous = GetPlayerPrefsFolderFunction();
        SetPlayerPrefsFolderFunction([] { return s_Folder; });
    }
    void TearDown() override
    {
        ::PlayerPrefs::DeleteAll();
        // The old folder function returns after DeleteAll; in the other order the deletion would
        // hit the real preferences.
        SetPlayerPrefsFolderFunction(m_Previous);
    }

    static inline std::string s_Folder;
    TemporaryFolder m_Folder;
    PlayerPrefsFolderFunction m_Previous = nullptr;
};

class LogHandlerScriptTest : public testing::Test
{
protected:
    void SetUp() override { LogListener::s_Heard.clear(); }
    void TearDown() override
    {
        // Takes the handler off even when a test has failed halfway, so later log calls don't
        // reach a listener of this test.
        ScriptApplication::RegisterLogCallback(nullptr);
        LogListener::s_Heard.clear();
    }
};
}

TEST_F(TimeScriptTest, SettersKeepTheirLimits)
{
    struct Case
    {
        const char* what;
        void (*write)(float);
        float (*read)();
        float written;
        float expected;
    };
    const float kNaN = std::numeric_limits<float>::quiet_NaN();
    // The rows share one TimeManager and run in order, so some expectations rest on the row
    // before. The maximum of 0.01 is raised to the 0.02 just stored as the step, the NaN maximum
    // takes the 0.0001 that the NaN step left, and the refused scales keep the 0 written by "scale
    // 0". Moving a row can change its result.
    const Case cases[] = {
        {"fixed step 0", &ScriptTime::set_fixedDeltaTime, &ScriptTime::get_fixedDeltaTime, 0.0f, 0.0001f},
        {"fixed step 20", &ScriptTime::set_fixedDeltaTime, &ScriptTime::get_fixedDeltaTime, 20.0f, 10.0f},
        {"fixed step 0.02", &ScriptTime::set_fixedDeltaTime, &ScriptTime::get_fixedDeltaTime, 0.02f, 0.02f},
        {"maximum below the step", &ScriptTime::set_maximumDeltaTime, &ScriptTime::get_maximumDeltaTime, 0.01f, 0.02f},
        // Not a number: the smallest step, and the step as the maximum, so a long frame is still cut.
        {"fixed step NaN", &ScriptTime::set_fixedDeltaTime, &ScriptTime::get_fixedDeltaTime, kNaN, 0.0001f},
        {"maximum NaN", &ScriptTime::set_maximumDeltaTime, &ScriptTime::get_maximumDeltaTime, kNaN, 0.0001f},
        {"scale 100", &ScriptTime::set_timeScale, &ScriptTime::get_timeScale, 100.0f, 100.0f},
        {"scale 0", &ScriptTime::set_timeScale, &ScriptTime::get_timeScale, 0.0f, 0.0f},
        {"scale -1 keeps 0", &ScriptTime::set_timeScale, &ScriptTime::get_timeScale, -1.0f, 0.0f},
        {"scale NaN keeps 0", &ScriptTime::set_timeScale, &ScriptTime::get_timeScale, kNaN, 0.0f},
    };
    for (const Case& test : cases)
    {
        // A new capture for each row, so a message from a refused value can't be taken for one of
        // the next row.
        ConsoleCapture console;
        test.write(test.written);
        EXPECT_EQ(test.read(), test.expected) << test.what;
        // The label decides whether the range message is expected: a row whose text contains
        // "keeps" must log it, and the others must not. Rewording a label can therefore change the
        // check.
        const bool refused = std::string(test.what).find("keeps") != std::string::npos;
        EXPECT_EQ(console.Text().find("Time.timeScale is out of range. Needs to be between 0 and 100.") !=
                      std::string::npos,
                  refused)
            << test.what << ": " << console.Text();
    }
}

TEST_F(PlayerPrefsScriptTest, AReadGivesTheStoredValueOnlyForItsOwnKind)
{
    // RaisedBy gives the text of what was raised, or an empty string if nothing was, so this
    // asserts that the three writes succeed.
    ASSERT_EQ(RaisedBy([] {
                  ScriptPrefs::SetInt(Text("lives"), 3);
                  ScriptPrefs::SetFloat(Text("volume"), 0.25f);
                  ScriptPrefs::SetString(Text("name"), Text("Ada"));
              }),
              "");
    EXPECT_EQ(ScriptPrefs::GetInt(Text("lives"), 9), 3);
    // The key holds an integer, so reading it as a float gives the caller's default of 1.5, not 3
    // converted. As a string it gives the empty default.
    EXPECT_EQ(ScriptPrefs::GetFloat(Text("lives"), 1.5f), 1.5f);
    EXPECT_EQ(UTF8(ScriptPrefs::GetString(Text("lives"))), "");
    EXPECT_EQ(ScriptPrefs::GetFloat(Text("volume"), 0.0f), 0.25f);
    EXPECT_EQ(ScriptPrefs::GetInt(Text("name"), -1), -1);
    EXPECT_EQ(UTF8(ScriptPrefs::GetString(Text("name"), Text("?"))), "Ada");

    EXPECT_FALSE(ScriptPrefs::HasKey(Text("never")));
    EXPECT_EQ(UTF8(ScriptPrefs::GetString(Text("never"))), "");
    // Another kind under the same key replaces the value.
    ScriptPrefs::SetString(Text("lives"), Text("many"));
    // The string has replaced the integer 3, so the integer read falls back to 9; one key doesn't
    // hold two kinds side by side.
    EXPECT_EQ(ScriptPrefs::GetInt(Text("lives"), 9), 9);
    ScriptPrefs::DeleteKey(Text("lives"));
    EXPECT_FALSE(ScriptPrefs::HasKey(Text("lives")));
    ScriptPrefs::DeleteAll();
    // "name" was still stored until DeleteAll, so its absence is the effect of that call and not
    // of the DeleteKey above.
    EXPECT_FALSE(ScriptPrefs::HasKey(Text("name")));
}

TEST(ApplicationScriptTest, ThePlayerSaysWhatItIsAndAnAnswerClearsTheRequest)
{
    EXPECT_FALSE(ScriptApplication::get_isEditor());
    EXPECT_EQ(ScriptApplication::get_platform(), RevazErevav::RuntimePlatform::IPhonePlayer);
    EXPECT_EQ(UTF8(ScriptApplication::get_darevVersion()), "4.6.5f1");
    // Before the build settings are loaded there is no debug build to speak of.
    Object* buildSettings = GetManagerFromContext(kBuildSettingsSlot);
    // The slot is empty for just one check and gets its object back straight after, because other
    // code reads the same global context.
    SetManagerInContext(kBuildSettingsSlot, nullptr);
    EXPECT_FALSE(ScriptDebug::get_isDebugBuild());
    SetManagerInContext(kBuildSettingsSlot, buildSettings);

    UserAuthorizationState& state = GetUserAuthorizationState();
    // A copy, next to the reference above: the test writes through the reference and puts the
    // whole state back from the copy at its end.
    const UserAuthorizationState saved = state;
    state.grantedModes = 0;
    state.requestedModes = kUserAuthorizationWebCam | kUserAuthorizationMicrophone;
    // Web cam and microphone together make up the mode 3, so both bits of the request must be
    // reported.
    EXPECT_EQ(ScriptApplication::GetUserAuthorizationRequestMode(),
              static_cast<RevazErevav::UserAuthorization>(3));
    // This reply grants nothing, yet the request must be cleared as well: the mode drops from 3 to
    // 0 and grantedModes stays 0.
    ScriptApplication::ReplyToUserAuthorizationRequest(false, true);
    EXPECT_EQ(ScriptApplication::GetUserAuthorizationRequestMode_Internal(), 0);
    EXPECT_EQ(state.grantedModes, 0u);
    state = saved;
}

TEST_F(LogHandlerScriptTest, CombinedHandlersAllHearAndNoneAfterUnregistering)
{
    // Combining keeps the order, so a hears each message before b, as the expected list shows.
    ScriptApplication::RegisterLogCallback(
        ScriptDelegateCombine(ListenerCallback("a", "Hear"), ListenerCallback("b", "Hear")));
    ConsoleCapture console;
    ScriptDebug::LogError(Text("bad"));
    ScriptDebug::LogWarning(Text("odd"), nullptr);
    // Log takes an object, so the float is boxed first; it reaches the handlers as the text "0.5".
    const float half = 0.5f;
    ScriptDebug::Log(ScriptRuntime::BoxValue(ScriptClassOf<float>(), &half));
    // Unregistering null drops the combined pair in one call. The next message must be missing
    // from s_Heard but still appear on the console, which doesn't depend on a handler.
    ScriptApplication::RegisterLogCallback(nullptr);
    ScriptDebug::Log(Text("unheard"));
    EXPECT_EQ(LogListener::s_Heard, (std::vector<std::string>{"a:bad:0", "b:bad:0", "a:odd:2", "b:odd:2", "a:0.5:3", "b:0.5:3"}));
    EXPECT_NE(console.Text().find("unheard"), std::string::npos) << console.Text();
}

// The asynchronous pair: the handler hears the three arguments at BeginInvoke, and EndInvoke
// gives back what it threw, once.
TEST_F(LogHandlerScriptTest, BeginInvokeCallsTheHandlerAndEndInvokeRaisesWhatItThrew)
{
    ScriptApplication::LogCallback* heard = ListenerCallback("a", "Hear");
    ScriptObject* state = ScriptNew<LogListener>();
    ScriptObject* result = heard->BeginInvoke(Text("msg"), Text("trace"), RevazErevav::LogType::Warning, nullptr, state);
    // Checked before EndInvoke: the handler has already run on the calling thread by the time
    // BeginInvoke returns, which is also why the result reads as completed synchronously.
    EXPECT_EQ(LogListener::s_Heard, (std::vector<std::string>{"a:msg:2"}));
    auto* async = static_cast<System::Runtime::Remoting::Messaging::AsyncResult*>(result);
    EXPECT_TRUE(async->get_IsCompleted());
    EXPECT_TRUE(async->get_CompletedSynchronously());
    // The state object comes back as the same reference; the handler doesn't see it.
    EXPECT_EQ(async->get_AsyncState(), state);
    heard->EndInvoke(result);
    // The first EndInvoke used the result up, so a second one on it raises even though the handler
    // itself succeeded.
    EXPECT_EQ(RaisedBy([&] { heard->EndInvoke(result); }),
              "System.InvalidOperationException: EndInvoke can only be called once for each asynchronous operation.");

    ScriptApplication::LogCallback* refusing = ListenerCallback("r", "Refuse");
    // The handler raises inside this call, yet nothing comes out here; the exception is kept in
    // the result until EndInvoke.
    ScriptObject* refused = refusing->BeginInvoke(Text("msg"), nullptr, RevazErevav::LogType::Log, nullptr, nullptr);
    // Ending with another delegate is refused and doesn't use the result up: the matching
    // EndInvoke below still gets the handler's own exception.
    EXPECT_EQ(RaisedBy([&] { heard->EndInvoke(refused); }),
              "System.ArgumentException: The IAsyncResult object provided does not match this delegate.");
    EXPECT_EQ(RaisedBy([&] { refusing->EndInvoke(refused); }),
              "System.InvalidOperationException: the handler refuses");
}

TEST_F(LogHandlerScriptTest, AHandlerThatThrowsLeavesNoTrace)
{
    ScriptApplication::RegisterLogCallback(ListenerCallback("r", "Refuse"));
    ConsoleCapture console;
    // The handler raises on this message and must remain registered, so the second message gives a
    // second "refused".
    ScriptDebug::Log(Text("first"));
    ScriptDebug::Log(Text("second"));
    EXPECT_EQ(LogListener::s_Heard, (std::vector<std::string>{"refused", "refused"}));
    EXPECT_NE(console.Text().find("second"), std::string::npos) << console.Text();
    // The handler's exception is swallowed: both Log calls return normally, the message itself is
    // printed, and the exception's text doesn't reach the console.
    EXPECT_EQ(console.Text().find("the handler refuses"), std::string::npos) << console.Text();
}
}

namespace ScriptEngineTests
{
TEST(DarevExceptionScriptTest, ConstructorsSetTheMessageTheInnerExceptionAndTheResultCode)
{
    auto* plain = ScriptNew<RevazErevav::DarevException>();
    EXPECT_EQ(UTF8(plain->get_Message()), "A Darev Runtime error occurred!");
    // The result code comes from the constructor, not from the caller. The one with a message and
    // an inner exception is checked against the Result constant below.
    EXPECT_EQ(plain->_HResult, -2147467261);

    auto* inner = ScriptNew<RevazErevav::DarevException>(Text("inner"));
    auto* outer = ScriptNew<RevazErevav::DarevException>(Text("outer"), inner);
    EXPECT_EQ(UTF8(outer->get_Message()), "outer");
    EXPECT_EQ(outer->_innerException, inner);
    EXPECT_EQ(outer->_HResult, RevazErevav::DarevException::Result);
    // An exception made with just a message has no inner one, so the link runs from outer to inner
    // and not back.
    EXPECT_EQ(inner->_innerException, nullptr);
}

// The serialization constructor takes everything from the saved data, the result code too.
TEST(DarevExceptionScriptTest, TheSerializationConstructorRestoresWhatWasSaved)
{
    using System::Runtime::Serialization::SerializationInfo;
    using System::Runtime::Serialization::StreamingContext;
    const StreamingContext context{nullptr, StreamingContext::kAll};
    auto* inner = ScriptNew<RevazErevav::DarevException>(Text("inner"));
    // The data is saved from a plain System.Exception and restored into a DarevException, so the
    // values must travel through the SerializationInfo alone.
    auto* saved = ScriptNew<System::Exception>();
    saved->_message = Text("saved");
    saved->_innerException = inner;
    saved->_stackTraceString = Text("at Somewhere");
    // A code that differs from the one the constructors set, so a restored 7 can only have come
    // from the saved data.
    saved->_HResult = 7;
    auto* info = ScriptNew<SerializationInfo>();
    saved->GetObjectData(info, context);
    // The saved class name is that of the object that wrote the data, not of the type that later
    // reads it.
    EXPECT_EQ(UTF8(info->GetString(Text("ClassName"))), "System.Exception");

    auto* restored = ScriptNew<RevazErevav::DarevException>(info, context);
    EXPECT_EQ(UTF8(restored->get_Message()), "saved");
    EXPECT_EQ(restored->_innerException, inner);
    EXPECT_EQ(UTF8(restored->get_StackTrace()), "at Somewhere");
    EXPECT_EQ(restored->_HResult, 7);
    // A null info is refused by its parameter name. An info without entries gets further and fails
    // on the first value it needs, the message.
    EXPECT_EQ(RaisedBy([&] { ScriptNew<RevazErevav::DarevException>(nullptr, context); }),
              "System.ArgumentNullException: info");
    EXPECT_EQ(RaisedBy([&] { ScriptNew<RevazErevav::DarevException>(ScriptNew<SerializationInfo>(), context); }),
              "System.Runtime.Serialization.SerializationException: Member 'Message' was not found.");
}
}

namespace ScriptEngineTests
{
// Calls the internal bindings directly and compares them with what the host and the graphics
// device report at run time, so the test holds no device name or version of its own.
TEST(SystemInfoBindingTest, TextsComeFromTheHostAndTheDeviceCapabilities)
{
                    // The system text is the name and the version joined by one space.
                    EXPECT_EQ(UTF8(InternalCalls::SystemInfo::get_operatingSystem::Call()), std::string(iphone::GetSystemName()) + " " + iphone::GetSystemVersion());
    // The platform has no identifier for the vendor: scripts get an empty text, not null.
    EXPECT_EQ(UTF8(InternalCalls::SystemInfo::get_deviceUniqueIdentifier::Call()), "");
    EXPECT_EQ(UTF8(InternalCalls::SystemInfo::get_deviceModel::Call()), iphone::GetDeviceModel());
    // Compared with the live capabilities, so the check holds for whichever device is current.
    EXPECT_EQ(InternalCalls::SystemInfo::get_graphicsShaderLevel::Call(), GetDeviceCapabilities().shaderCaps);
}
}
