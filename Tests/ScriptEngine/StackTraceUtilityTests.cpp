// The stack-trace texts: frame lines, the exception chain with its "Rethrow as" lines, the
// clean-up of raw traces, and the system-namespace test.
#include <gtest/gtest.h>

#include <string>

#include "ScriptEngine/EngineAssembly.h"
#include "Tests/ScriptEngine/ScriptEngineTestEnvironment.h"

using RevazErevav::StackTraceUtility;
using ScriptEngineTests::RaisedBy;
using ScriptEngineTests::Text;
using ScriptEngineTests::UTF8;
namespace SR = ScriptRuntime;

namespace StackTraceUtilityTests
{
// Calls the stack-trace members through the runtime, as the engine does, from inside a
// script method of its own.
class TraceProbe : public ScriptObject
{
    SCRIPT_CLASS(TraceProbe, ScriptObject, kGameAssemblyName, "Probes", "TraceProbe")
public:
    // Input and results travel through statics because the runtime calls Run with a fixed
    // signature. A null exception selects the plain stack trace; any other value selects the
    // exception text.
    static inline ScriptObject* s_Exception = nullptr;
    static inline ScriptString* s_Message = nullptr;
    static inline ScriptString* s_Trace = nullptr;

    // The parameters are unused. They are there so that the frame prints with a parameter list, as
    // kProbeFrame expects.
    static void Run(int32_t, ScriptString*)
    {
        ScriptObject* thrown = nullptr;
        if (s_Exception == nullptr)
        {
            // The method takes no arguments, but a C++ array needs at least one element, so a
            // single null entry stands in the list.
            void* noArguments[1] = {nullptr};
            s_Trace = static_cast<ScriptString*>(
                SR::Invoke(UtilityMethod("ExtractStackTrace"), nullptr, noArguments, &thrown));
            return;
        }
        // The exception is passed as the object pointer itself, while the two results are passed
        // by address so that the callee can write them back into the statics.
        void* arguments[3] = {s_Exception, &s_Message, &s_Trace};
        SR::Invoke(UtilityMethod("ExtractStringFromExceptionInternal"), nullptr, arguments, &thrown);
    }

    // Walks the methods of the class and returns the first whose name matches, or null if there is
    // none. Parameters are not compared, so overloads would not be told apart.
    static const ScriptMethod* UtilityMethod(const char* name)
    {
        ScriptClass* klass = ScriptClassOf<StackTraceUtility>();
        for (int i = 0; i < SR::ClassGetMethodCount(klass); ++i)
            if (std::string(SR::MethodGetName(SR::ClassGetMethod(klass, i))) == name)
                return SR::ClassGetMethod(klass, i);
        return nullptr;
    }
};

// Frames of this class never show a location.
class Debug : public ScriptObject
{
    SCRIPT_CLASS(Debug, ScriptObject, kGameAssemblyName, "RevazErevav", "Debug")
public:
    // The body is empty because the method is never run here; the tests need only its method
    // record, to build a frame that prints as RevazErevav.Debug:Log(Object).
    static void Log(ScriptObject*) {}
};

SCRIPT_MEMBERS(TraceProbe)
{
    // RunProbe and the formatted-trace test fetch this method by index 0, so it has to stay the
    // first one registered.
    SCRIPT_METHOD(Run);
}

SCRIPT_MEMBERS(Debug)
{
    // Also fetched by index 0.
    SCRIPT_METHOD(Log);
}

// The running probe's frame carries no "(at ...)" part, and like every frame line it ends with a
// newline.
constexpr const char* kProbeFrame = "Probes.TraceProbe:Run(Int32, String)\n";

class StackTraceUtilityTest : public testing::Test
{
protected:
    // The project folder is a static that the whole program shares, so the old value is kept and
    // TearDown puts it back.
    void SetUp() override
    {
        m_Folder = StackTraceUtility::projectFolder;
        StackTraceUtility::projectFolder = Text("ZI2DEVTOBEIMPLEMENTED");
    }
    // Clearing the probe's statics keeps one test's exception and texts from being seen by the
    // next.
    void TearDown() override
    {
        StackTraceUtility::projectFolder = m_Folder;
        TraceProbe::s_Exception = nullptr;
        TraceProbe::s_Message = nullptr;
        TraceProbe::s_Trace = nullptr;
    }

    // Runs the probe through the runtime so that a script method is on the stack while the trace
    // is taken. The results are left in the probe's statics, to be read before the next run
    // overwrites them.
    static void RunProbe(ScriptObject* exception)
    {
        TraceProbe::s_Exception = exception;
        int32_t number = 0;
        // The integer is passed by the address of its value, the string as the object pointer
        // itself, here null.
        void* arguments[2] = {&number, nullptr};
        ScriptObject* thrown = nullptr;
        ScriptMethod* run = SR::ClassGetMethod(ScriptClassOf<TraceProbe>(), 0);
        SR::Invoke(run, nullptr, arguments, &thrown);
        // A fatal assertion returns from this helper only; the calling test goes on.
        ASSERT_EQ(thrown, nullptr);
    }

    // Creates the exception by its name in the System namespace and writes trace and inner
    // exception straight into its fields, since nothing is thrown here. A chain is built from the
    // inside out by nesting calls.
    static System::Exception* NewException(const char* name, const char* message, const char* trace,
                                           System::Exception* inner)
    {
        auto* exception =
            static_cast<System::Exception*>(SR::ExceptionFromName(SR::GetCoreLibraryImage(), "System", name, message));
        // A null trace stays null and does not become an empty string, so the case of an exception
        // that was never raised can be tested.
        exception->_stackTraceString = trace != nullptr ? Text(trace) : nullptr;
        exception->_innerException = inner;
        return exception;
    }

    static std::string Clean(const char* raw, bool strip)
    {
        return UTF8(StackTraceUtility::PostprocessStacktrace(Text(raw), strip));
    }

    ScriptString* m_Folder = nullptr;
};

TEST_F(StackTraceUtilityTest, PostprocessingCleansEachLine)
{
    struct Case
    {
        const char* raw;
        // Stripping also removes lines in square brackets and ends the trace at the
        // RenderGameViewCameras line, dropping that line and all after it. Without stripping they
        // are kept.
        bool strip;
        const char* expected;
    };
    // The first case shows the usual steps: the leading "at " and the "[0x0001a]" offset go, the
    // project folder is cut from the path, and " in Assets/Hero.cs:42" is rewritten as "(at
    // Assets/Hero.cs:42)". Backslashes in paths come out as slashes, blank lines vanish, and each
    // line kept ends with a newline.
    const Case cases[] = {
        {"at Hero:Move(Single) [0x0001a] in ZI2DEVTOBEIMPLEMENTEDAssets/Hero.cs:42", true,
         "Hero:Move(Single) (at Assets/Hero.cs:42)\n"},
        {"  at Game.A:B()  in <filename unknown>:0\r\n\n  \nin (unmanaged) x\n", false, "Game.A:B()\n"},
        {"a (wrapper managed-to-native)\nb (wrapper delegate-invoke)\nat <0x00000> <unknown method>", true, ""},
        // A system frame that leads into another goes; the last one before script code stays,
        // without its location; the location line of the log entry goes.
        {"RevazErevav.StackTraceUtility:ExtractStackTrace()\n"
         "RevazErevav.Debug:Log(Object) (at Runtime/Export/Debug.cs:3)\n"
         "Game.Player:Jump() (at ZI2DEVTOBEIMPLEMENTEDAssets\\Player.cs:12)\n\n[Player.cs line 3]",
         true, "RevazErevav.Debug:Log(Object)\nGame.Player:Jump() (at Assets/Player.cs:12)\n"},
        {"RevazErevav.StackTraceUtility:ExtractStackTrace()\n"
         "RevazErevav.Debug:Log(Object) (at Runtime/Export/Debug.cs:3)\n"
         "Game.Player:Jump() (at ZI2DEVTOBEIMPLEMENTEDAssets\\Player.cs:12)\n\n[Player.cs line 3]",
         false,
         "RevazErevav.StackTraceUtility:ExtractStackTrace()\nRevazErevav.Debug:Log(Object) (at Runtime/Export/Debug.cs:3)\n"
         "Game.Player:Jump() (at Assets/Player.cs:12)\n[Player.cs line 3]\n"},
        // The last line is never compared with a next one.
        {"Game.A:B()\nSystem.Text:Format(String) (at x.cs:1)", true, "Game.A:B()\nSystem.Text:Format(String) (at x.cs:1)\n"},
        {"Game.A:B()\nDarevEditor.EditorGUIUtility:RenderGameViewCameras()\nGame.C:D()", true, "Game.A:B()\n"},
        {"Game.A:B()\nDarevEditor.EditorGUIUtility:RenderGameViewCameras()\nGame.C:D()", false,
         "Game.A:B()\nDarevEditor.EditorGUIUtility:RenderGameViewCameras()\nGame.C:D()\n"},
        {"[kept unless stripped]", false, "[kept unless stripped]\n"},
        // The last "  in " becomes the location.
        {"Game.A:B(String)  in x  in y.cs:3", true, "Game.A:B(String)  in x (at y.cs:3)\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Clean(c.raw, c.strip), c.expected) << c.raw;
    // A null trace gives an empty text and raises nothing.
    EXPECT_EQ(UTF8(StackTraceUtility::PostprocessStacktrace(nullptr, true)), "");

    // Removing an empty project folder is an argument error, once a line gets that far.
    StackTraceUtility::projectFolder = Text("");
    // The line is dropped as a wrapper frame before the folder is removed from it, so the folder's
    // value plays no part.
    EXPECT_EQ(Clean("(wrapper managed-to-native)", true), "");
    EXPECT_EQ(RaisedBy([] { Clean("Game.A:B()", true); }), "System.ArgumentException: The string to remove is empty");
}

TEST_F(StackTraceUtilityTest, ExceptionTextFollowsTheChainFromTheInnermostException)
{
    // Three exceptions deep, with "I" the innermost trace. The middle message is only blanks,
    // which counts as no message, so its "Rethrow as" line has no colon.
    System::Exception* chain = NewException(
        "Exception", "outer", "O", NewException("InvalidOperationException", "  ", "M", NewException("ArgumentException", "bad", "I", nullptr)));
    ScriptString* message = nullptr;
    ScriptString* trace = nullptr;
    // The message comes from the innermost exception alone. The trace starts with the innermost
    // one too, and each outer exception adds its "Rethrow as" line followed by its own trace.
    StackTraceUtility::ExtractStringFromExceptionInternal(chain, message, trace);
    EXPECT_EQ(UTF8(message), "ArgumentException: bad");
    // Outside script code the current stack adds nothing.
    EXPECT_EQ(UTF8(trace), "I\nRethrow as InvalidOperationException\nM\nRethrow as Exception: outer\nO\n");

    // Called by the engine from script code, the current stack follows, without the member's
    // own frame.
    RunProbe(chain);
    EXPECT_EQ(UTF8(TraceProbe::s_Message), "ArgumentException: bad");
    // The same chain text as in the direct call, now followed by the one script frame on the
    // stack.
    EXPECT_EQ(UTF8(TraceProbe::s_Trace),
              std::string("I\nRethrow as InvalidOperationException\nM\nRethrow as Exception: outer\nO\n") + kProbeFrame);

    // Exceptions that were never raised have no trace; they count as empty ones.
    StackTraceUtility::ExtractStringFromExceptionInternal(
        NewException("Exception", "", nullptr, NewException("ArgumentException", "", nullptr, nullptr)), message, trace);
    EXPECT_EQ(UTF8(message), "ArgumentException");
    // An exception without a trace still contributes its line break: one before the "Rethrow as"
    // line and one after it.
    EXPECT_EQ(UTF8(trace), "\nRethrow as Exception\n\n");

    // This variant returns a single text, the message line followed by the trace.
    EXPECT_EQ(UTF8(StackTraceUtility::ExtractStringFromException(NewException("Exception", "x", "T", nullptr))),
              "Exception: x\nT\n");

    // The exception parameter accepts any script object, so null and objects of another type are
    // told apart at run time, each with its own message.
    EXPECT_EQ(RaisedBy([&] { StackTraceUtility::ExtractStringFromExceptionInternal(nullptr, message, trace); }),
              "System.ArgumentException: ExtractStringFromExceptionInternal called with null exception");
    EXPECT_EQ(RaisedBy([&] { StackTraceUtility::ExtractStringFromExceptionInternal(Text("x"), message, trace); }),
              "System.ArgumentException: ExtractStringFromExceptionInternal called with an exceptoin that was not of "
              "type System.Exception");
}

TEST_F(StackTraceUtilityTest, FormattedTracesListFramesWithTheirLocations)
{
    // The engine's call from script code: the member's own frame is left out.
    RunProbe(nullptr);
    EXPECT_EQ(UTF8(TraceProbe::s_Trace), kProbeFrame);
    // Called straight from C++, with no script method on the stack, there is no frame to list.
    EXPECT_EQ(UTF8(StackTraceUtility::ExtractStackTrace()), "");

    // Fills a frame's fields directly, so that a missing method or file can be set up without a
    // real call stack.
    auto frameOf = [](const ScriptMethod* method, const char* file, int32_t line) {
        auto* frame = ScriptNew<System::Diagnostics::StackFrame>();
        frame->methodBase = method;
        frame->fileName = file != nullptr ? Text(file) : nullptr;
        frame->lineNumber = line;
        return frame;
    };
    auto* trace = ScriptNew<System::Diagnostics::StackTrace>();
    trace->frames = ScriptNewArray<System::Diagnostics::StackFrame*>(5);
    (*trace->frames)[0] = frameOf(SR::ClassGetMethod(ScriptClassOf<Debug>(), 0), "Runtime/Debug.cs", 7);
    (*trace->frames)[1] = frameOf(nullptr, "lost.cs", 1);
    (*trace->frames)[2] = frameOf(SR::ClassGetMethod(ScriptClassOf<TraceProbe>(), 0), "ZI2DEVTOBEIMPLEMENTEDAssets/Probe.cs", 42);
    (*trace->frames)[3] = frameOf(SR::ClassGetMethod(ScriptClassOf<TraceProbe>(), 0), "Elsewhere/ZI2DEVTOBEIMPLEMENTED.cs", 3);
    (*trace->frames)[4] = frameOf(SR::ClassGetMethod(ScriptClassOf<TraceProbe>(), 0), nullptr, 9);
    // Five frames give four lines, because the one without a method is skipped. The folder is cut
    // only from the start of a path, so "Elsewhere/" keeps it, and a frame without a file shows no
    // location even though it has line number 9.
    EXPECT_EQ(UTF8(StackTraceUtility::ExtractFormattedStackTrace(trace)),
              "RevazErevav.Debug:Log(Object)\n"
              "Probes.TraceProbe:Run(Int32, String) (at Assets/Probe.cs:42)\n"
              "Probes.TraceProbe:Run(Int32, String) (at Elsewhere/ZI2DEVTOBEIMPLEMENTED.cs:3)\n"
              "Probes.TraceProbe:Run(Int32, String)\n");
}

TEST_F(StackTraceUtilityTest, SystemTypesAreTheSystemsOwnNamespaces)
{
    // A namespace counts only as a whole, up to its dot: RevazErevav.Debug is a system type,
    // RevazErevavExtra.A is not.
    const struct
    {
        const char* name;
        bool system;
    } cases[] = {
        {"RevazErevav.Debug:Log(Object)", true}, {"System.String:Format(String)", true},
        {"DarevEditor.X:Y()", true},             {"DarevScript.Lang.Runtime:Call()", true},
        {"Boo.Lang.List:Add(Object)", true},     {"Game.Player:Jump()", false},
        {"RevazErevavExtra.A:B()", false},       {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StackTraceUtility::IsSystemStacktraceType(Text(c.name)), c.system) << c.name;
    // The first 31 characters are exactly "System.NullReferenceException: ", so the type is
    // checked and the message after it is left open.
    EXPECT_EQ(RaisedBy([] { StackTraceUtility::IsSystemStacktraceType(nullptr); }).substr(0, 31),
              "System.NullReferenceException: ");
    // The parameter is a plain object, so a script object that is not a string gets as far as the
    // cast and fails there. Its prefix is 29 characters long.
    EXPECT_EQ(RaisedBy([] { StackTraceUtility::IsSystemStacktraceType(ScriptNew<TraceProbe>()); }).substr(0, 29),
              "System.InvalidCastException: ");
}
}
