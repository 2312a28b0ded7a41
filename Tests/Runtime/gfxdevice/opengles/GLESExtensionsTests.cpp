/*
 * Tests how GL extension entry points are looked up and how multisample support is chosen, using a
 * pretend driver instead of a real one. The driver is two globals: a set of exported names and an
 * extension string. The fixture installs functions that read them, and restores the process-wide
 * tables afterwards. A test sets the exports, loads the entry points and then compares each table
 * field with what the same lookup gives for the expected name. The order matters, because a loaded
 * table holds pointers from the exports of that moment.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"

namespace gles_extensions_tests
{
// A pretend driver: the entry points it exports and its extension string.
std::set<std::string> gExportedProcs;
// Extension names separated by spaces, in the form glGetString returns them.
std::string gExtensionString;

// Uses the address of the name stored in the set as the entry point. It is non-null, different for
// each name and stays put while the name remains in the set, which is enough for comparisons; it
// must never be called. A name that is not exported gives null.
void* LookUpPretendProc(const char* name)
{
    auto found = gExportedProcs.find(name);
    return found != gExportedProcs.end() ? const_cast<std::string*>(&*found) : nullptr;
}

const char* PretendExtensionString()
{
    return gExtensionString.c_str();
}

// Gives the expected pointer for a name. An expected name that was not exported yields null here
// too, so a misspelling in a test would compare against null.
void* PretendProc(const char* name)
{
    return LookUpPretendProc(name);
}

class GLESExtensionsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_SavedGLES2 = GetGLES2ExtensionTable();
        m_SavedGLES3 = GetGLES3ExtensionTable();
        m_SavedExtra = GetGLES2ExtraEntryPoints();
        // Tables are saved by value, but the active one is saved by address, because what must be
        // restored is which table is in use.
        m_SavedActive = &GetActiveGLESExtensionTable();
        gExportedProcs.clear();
        gExtensionString.clear();
        SetGLProcLookupFunction(LookUpPretendProc);
        SetGLExtensionStringFunction(PretendExtensionString);
    }

    void TearDown() override
    {
        // The pretend lookup goes first, so the reload further down no longer takes addresses from
        // gExportedProcs.
        SetGLProcLookupFunction(nullptr);
        SetGLExtensionStringFunction(nullptr);
        GetGLES2ExtensionTable() = m_SavedGLES2;
        GetGLES3ExtensionTable() = m_SavedGLES3;
        GetGLES2ExtraEntryPoints() = m_SavedExtra;
        // Reloading makes a table active; put the one that was active back.
        if (m_SavedActive == &GetGLES3ExtensionTable())
            LoadGLES3ExtensionEntryPoints();
        // The reload may have overwritten the GLES 3 table, so its saved contents are written once
        // more. No reload is needed for the GLES 2 table, as the tests here load that one and
        // leave it active.
        GetGLES3ExtensionTable() = m_SavedGLES3;
    }

    // Adds to the exported names and removes none, so a second call in the same test extends the
    // driver.
    void Export(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            gExportedProcs.insert(name);
    }

    GLESExtensionTable m_SavedGLES2;
    GLESExtensionTable m_SavedGLES3;
    GLES2ExtraEntryPoints m_SavedExtra;
    GLESExtensionTable* m_SavedActive = nullptr;
};

TEST_F(GLESExtensionsTest, SuffixCascadeTakesTheFirstNameTheDriverExports)
{
    struct Case
    {
        std::set<std::string> exported;
        const char* expected;
    };
    // The cases show the plain name winning over EXT, OES over NV and KHR over EXT, whatever order
    // the set holds them in. With no name exported the entry is null.
    const Case cases[] = {
        {{"glGenQueriesEXT"}, "glGenQueriesEXT"},
        {{"glGenQueries", "glGenQueriesEXT"}, "glGenQueries"},
        {{"glGenQueriesNV", "glGenQueriesOES"}, "glGenQueriesOES"},
        {{"glGenQueriesKHR", "glGenQueriesEXT"}, "glGenQueriesKHR"},
        {{}, nullptr},
    };
    for (const Case& testCase : cases)
    {
        // The exports are replaced before loading, and the expected address is looked up after it,
        // so both sides refer to the same set.
        gExportedProcs = testCase.exported;
        LoadGLES2ExtensionEntryPoints();
        void* expected = testCase.expected != nullptr ? PretendProc(testCase.expected) : nullptr;
        EXPECT_EQ(reinterpret_cast<void*>(GetGLES2ExtensionTable().genQueries), expected)
            << (testCase.expected != nullptr ? testCase.expected : "none");
    }
    EXPECT_EQ(&GetActiveGLESExtensionTable(), &GetGLES2ExtensionTable());
}

TEST_F(GLESExtensionsTest, SuffixesAreAppendedToNamesThatAlreadyCarryOne)
{
    // The discard entry starts from a name that already ends in EXT, and the OES suffix is added
    // behind it, giving glDiscardFramebufferEXTOES. The other two start from plain names.
    Export({"glDiscardFramebufferEXTOES", "glMapBufferOES", "glDrawBuffersNV"});
    LoadGLES2ExtensionEntryPoints();
    EXPECT_EQ(reinterpret_cast<void*>(GetGLES2ExtraEntryPoints().discardFramebuffer),
              PretendProc("glDiscardFramebufferEXTOES"));
    EXPECT_EQ(reinterpret_cast<void*>(GetGLES2ExtraEntryPoints().mapBuffer), PretendProc("glMapBufferOES"));
    EXPECT_EQ(reinterpret_cast<void*>(GetGLES2ExtraEntryPoints().drawBuffers), PretendProc("glDrawBuffersNV"));
    // Entries with no exported variant are null, so callers can test them before use.
    EXPECT_EQ(GetGLES2ExtensionTable().getActiveUniformBlockiv, nullptr);
    EXPECT_EQ(GetGLES2ExtensionTable().renderbufferStorageMultisample, nullptr);
}

TEST_F(GLESExtensionsTest, DebugEntriesFallBackOnlyWhenBothKHRFunctionsAreMissing)
{
    Export({"glDebugMessageControl", "glDebugMessageCallback", "glQueryCounterNV"});
    LoadGLESDebugEntryPoints(GetGLES2ExtensionTable());
    EXPECT_EQ(reinterpret_cast<void*>(GetGLES2ExtensionTable().debugMessageControl),
              PretendProc("glDebugMessageControl"));
    EXPECT_EQ(reinterpret_cast<void*>(GetGLES2ExtensionTable().debugMessageCallback),
              PretendProc("glDebugMessageCallback"));
    EXPECT_EQ(reinterpret_cast<void*>(GetGLES2ExtensionTable().queryCounter), PretendProc("glQueryCounterNV"));

    // The plain names are still exported here. One KHR function is enough to rule out the
    // fallback, so the callback becomes null although glDebugMessageCallback could be found.
    Export({"glDebugMessageControlKHR"});
    LoadGLESDebugEntryPoints(GetGLES2ExtensionTable());
    EXPECT_EQ(reinterpret_cast<void*>(GetGLES2ExtensionTable().debugMessageControl),
              PretendProc("glDebugMessageControlKHR"));
    EXPECT_EQ(GetGLES2ExtensionTable().debugMessageCallback, nullptr);
}

TEST_F(GLESExtensionsTest, MultisampleDetection)
{
    const char* kAppleStorage = "glRenderbufferStorageMultisampleAPPLE";
    const char* kAppleResolve = "glResolveMultisampleFramebufferAPPLE";
    // An extension counts only when its name is in the string and its functions are exported. Case
    // "none" has the functions without the name, and "apple without resolve" has the name but
    // lacks one function. In both the flags stay false, the query is 0 and the storage entry is
    // null.
    struct Case
    {
        const char* name;
        std::string extensions;
        std::set<std::string> exported;
        bool apple;
        bool renderToTexture;
        GLenum maxSamplesQuery;
        const char* storage;
        const char* textureMultisample;
    };
    const Case cases[] = {
        {"none", "GL_OES_depth24", {kAppleStorage, kAppleResolve}, false, false, 0, nullptr, nullptr},
        {"apple", "GL_APPLE_framebuffer_multisample", {kAppleStorage, kAppleResolve}, true, false, 0x8D57,
         kAppleStorage, nullptr},
        {"apple without resolve", "GL_APPLE_framebuffer_multisample", {kAppleStorage}, false, false, 0, nullptr,
         nullptr},
        {"img and ext: img wins",
         "GL_EXT_multisampled_render_to_texture GL_IMG_multisampled_render_to_texture",
         {"glRenderbufferStorageMultisampleIMG", "glFramebufferTexture2DMultisampleIMG",
          "glRenderbufferStorageMultisampleEXT", "glFramebufferTexture2DMultisampleEXT"},
         false, true, 0x9135, "glRenderbufferStorageMultisampleIMG", "glFramebufferTexture2DMultisampleIMG"},
        {"ext", "GL_EXT_multisampled_render_to_texture",
         {"glRenderbufferStorageMultisampleEXT", "glFramebufferTexture2DMultisampleEXT"}, false, true, 0x8D57,
         "glRenderbufferStorageMultisampleEXT", "glFramebufferTexture2DMultisampleEXT"},
        // An incomplete render-to-texture pair keeps the Apple storage the Apple flag stands for.
        {"apple with incomplete ext", "GL_APPLE_framebuffer_multisample GL_EXT_multisampled_render_to_texture",
         {kAppleStorage, kAppleResolve, "glRenderbufferStorageMultisampleEXT"}, true, false, 0x8D57, kAppleStorage,
         nullptr},
    };
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.name);
        gExtensionString = testCase.extensions;
        // Assigning the string may invalidate the pointer returned for the previous case, so the
        // function is installed again with the new text in place.
        SetGLExtensionStringFunction(PretendExtensionString);
        gExportedProcs = testCase.exported;
        LoadGLES2ExtensionEntryPoints();
        // The outputs start with values that the "none" case does not expect, so a detection that
        // left one of them untouched would fail there.
        bool apple = true;
        bool renderToTexture = true;
        GLenum maxSamplesQuery = 1;
        DetectGLESMultisampleExtensions(apple, renderToTexture, maxSamplesQuery);
        EXPECT_EQ(apple, testCase.apple);
        EXPECT_EQ(renderToTexture, testCase.renderToTexture);
        EXPECT_EQ(maxSamplesQuery, testCase.maxSamplesQuery);
        EXPECT_EQ(reinterpret_cast<void*>(GetGLES2ExtensionTable().renderbufferStorageMultisample),
                  testCase.storage != nullptr ? PretendProc(testCase.storage) : nullptr);
        EXPECT_EQ(reinterpret_cast<void*>(GetGLES2ExtraEntryPoints().framebufferTexture2DMultisample),
                  testCase.textureMultisample != nullptr ? PretendProc(testCase.textureMultisample) : nullptr);
        // Whichever flag is set, the storage entry must be present, because code that sees a flag
        // will call through it.
        if (apple || renderToTexture)
        {
            EXPECT_NE(GetGLES2ExtensionTable().renderbufferStorageMultisample, nullptr);
        }
    }
}

// Runs without the fixture, so the lookup goes to the running program and not to the pretend
// driver.
TEST(GLESFindGLProcTest, FindsCoreEntryPointsOfTheRunningProgram)
{
    EXPECT_NE(FindGLProc("glClear"), nullptr);
    // The EGL loader answers a dispatch stub for any "gl" name, so only other names miss.
    EXPECT_EQ(FindGLProc("brambletonNoSuchEntryPoint"), nullptr);
}
} // namespace gles_extensions_tests
