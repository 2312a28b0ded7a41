/*
 * Resolves GL functions by name and keeps them in static storage: one table per OpenGL ES version,
 * plus a set of extra pointers for 2.0. Each version's loader fills its own table and then makes
 * it the active one, so code that calls through the active table follows whichever loader ran
 * last. Multisample detection is a separate step that has to run after the 2.0 loader, because
 * that loader clears the pointers which detection fills. The tables, the active pointer and the
 * lookup override are plain globals with no locking.
 */
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

#include "Runtime/gfxdevice/DeviceCapabilities.h"

namespace
{
GLESExtensionTable gGLES2ExtensionTable = {};
GLESExtensionTable gGLES3ExtensionTable = {};
// Starts on the 2.0 table so that the reference handed out is valid before any loader has run; its
// entries are all null until then.
GLESExtensionTable* gActiveGLESExtensionTable = &gGLES2ExtensionTable;
GLES2ExtraEntryPoints gGLES2ExtraEntryPoints = {};
// Null means the real lookup. FindGLProc reads it on every call, so a change affects later lookups
// but not pointers already stored in a table.
GLProcLookupFunction gGLProcLookupOverride = nullptr;

void* LookUpGLProcInProgramThenEGL(const char* name)
{
    // The handle for the running program is opened once, even with several threads calling, and is
    // kept for the life of the process. If dlopen fails it stays null and each lookup goes
    // straight to EGL.
    static std::once_flag opened;
    static void* program = nullptr;
    std::call_once(opened, [] { program = dlopen(nullptr, RTLD_LAZY | RTLD_LOCAL); });
    if (program != nullptr)
        if (void* symbol = dlsym(program, name))
            return symbol;
    // The GL library exports its core functions only; its extension functions are found
    // through the EGL loader. That loader answers a dispatch stub for any "gl" name, which is
    // why every capability that needs an entry point also asks for its extension string.
    return reinterpret_cast<void*>(eglGetProcAddress(name));
}

// Deduces the function pointer type from the target, so each table entry is cast to its own
// signature. A null result is stored as null, which is how callers see that an entry point is
// missing.
template <typename Function>
void AssignGLProc(Function& target, void* found)
{
    target = reinterpret_cast<Function>(found);
}
} // namespace

void* FindGLProc(const char* name)
{
    // An installed override has the last word: when it answers null, the program and EGL are not
    // asked.
    if (gGLProcLookupOverride != nullptr)
        return gGLProcLookupOverride(name);
    return LookUpGLProcInProgramThenEGL(name);
}

void SetGLProcLookupFunction(GLProcLookupFunction lookup)
{
    gGLProcLookupOverride = lookup;
}

GLESExtensionTable& GetActiveGLESExtensionTable()
{
    return *gActiveGLESExtensionTable;
}

void SetActiveGLESExtensionTable(GLESExtensionTable& table)
{
    gActiveGLESExtensionTable = &table;
}

GLESExtensionTable& GetGLES2ExtensionTable()
{
    return gGLES2ExtensionTable;
}

GLESExtensionTable& GetGLES3ExtensionTable()
{
    return gGLES3ExtensionTable;
}

GLES2ExtraEntryPoints& GetGLES2ExtraEntryPoints()
{
    return gGLES2ExtraEntryPoints;
}

void* FindGLProcWithSuffixes(const char* name)
{
    // The order is the preference: the name as given comes first and the vendor suffixes follow.
    // For "glGenQueries" the tries are glGenQueries, glGenQueriesKHR, glGenQueriesOES and so on,
    // up to the first hit.
    static const char* const kSuffixes[] = {"", "KHR", "OES", "EXT", "NV"};
    for (const char* suffix : kSuffixes)
        if (void* found = FindGLProc((std::string(name) + suffix).c_str()))
            return found;
    return nullptr;
}

// Shared by both loaders, since even an OpenGL ES 3.0 context offers these functions only as
// extensions. It writes just its own entries and leaves the active table alone.
void LoadGLESDebugEntryPoints(GLESExtensionTable& table)
{
    AssignGLProc(table.pushGroupMarker, FindGLProc("glPushGroupMarkerEXT"));
    AssignGLProc(table.popGroupMarker, FindGLProc("glPopGroupMarkerEXT"));
    AssignGLProc(table.alphaFuncQCOM, FindGLProc("glAlphaFuncQCOM"));
    // The timer functions exist under an EXT or an NV name with the same signature; NV is asked
    // only when EXT is not found.
    void* queryCounter = FindGLProc("glQueryCounterEXT");
    AssignGLProc(table.queryCounter, queryCounter != nullptr ? queryCounter : FindGLProc("glQueryCounterNV"));
    void* getQueryObject = FindGLProc("glGetQueryObjectui64vEXT");
    AssignGLProc(table.getQueryObjectui64v,
                 getQueryObject != nullptr ? getQueryObject : FindGLProc("glGetQueryObjectui64vNV"));
    AssignGLProc(table.debugMessageControl, FindGLProc("glDebugMessageControlKHR"));
    AssignGLProc(table.debugMessageCallback, FindGLProc("glDebugMessageCallbackKHR"));
    // The unsuffixed pair only stands in when neither KHR function exists.
    if (table.debugMessageControl == nullptr && table.debugMessageCallback == nullptr)
    {
        AssignGLProc(table.debugMessageControl, FindGLProc("glDebugMessageControl"));
        AssignGLProc(table.debugMessageCallback, FindGLProc("glDebugMessageCallback"));
    }
}

// Every entry here comes from a lookup by name, so any of them may be null afterwards. It needs to
// run before DetectGLESMultisampleExtensions and before InitGLESRendererInfo, which reads the
// active table.
void LoadGLES2ExtensionEntryPoints()
{
    GLESExtensionTable& table = gGLES2ExtensionTable;
    LoadGLESDebugEntryPoints(table);
    AssignGLProc(table.genQueries, FindGLProcWithSuffixes("glGenQueries"));
    AssignGLProc(table.deleteQueries, FindGLProcWithSuffixes("glDeleteQueries"));
    AssignGLProc(table.beginQuery, FindGLProcWithSuffixes("glBeginQuery"));
    AssignGLProc(table.endQuery, FindGLProcWithSuffixes("glEndQuery"));
    AssignGLProc(table.getQueryObjectuiv, FindGLProcWithSuffixes("glGetQueryObjectuiv"));
    AssignGLProc(table.getProgramBinary, FindGLProc("glGetProgramBinaryOES"));
    AssignGLProc(table.programBinary, FindGLProc("glProgramBinaryOES"));
    AssignGLProc(table.mapBufferRange, FindGLProcWithSuffixes("glMapBufferRange"));
    AssignGLProc(table.flushMappedBufferRange, FindGLProcWithSuffixes("glFlushMappedBufferRange"));
    AssignGLProc(table.unmapBuffer, FindGLProcWithSuffixes("glUnmapBuffer"));
    // Uniform blocks are not part of OpenGL ES 2.0, so these entries are null by design and code
    // shared by both devices has to allow for that.
    table.getActiveUniformBlockiv = nullptr;
    table.getActiveUniformBlockName = nullptr;
    table.uniformBlockBinding = nullptr;
    table.getActiveUniformsiv = nullptr;
    table.bindBufferBase = nullptr;
    gActiveGLESExtensionTable = &table;

    GLES2ExtraEntryPoints& extra = gGLES2ExtraEntryPoints;
    // These names already carry their suffix, and the empty first suffix looks them up exactly as
    // written.
    AssignGLProc(extra.discardFramebuffer, FindGLProcWithSuffixes("glDiscardFramebufferEXT"));
    AssignGLProc(extra.mapBuffer, FindGLProcWithSuffixes("glMapBufferOES"));
    AssignGLProc(extra.drawBuffers, FindGLProcWithSuffixes("glDrawBuffersNV"));
    // Clears what an earlier detection may have left. DetectGLESMultisampleExtensions relies on
    // this, as it does not touch the extra pointers of an extension the driver does not list.
    table.renderbufferStorageMultisample = nullptr;
    extra.resolveMultisampleFramebufferAPPLE = nullptr;
    extra.framebufferTexture2DMultisample = nullptr;
}

// The core functions are linked directly, so apart from the debug group nothing here depends on a
// lookup. The extra 2.0 entry points are not touched.
void LoadGLES3ExtensionEntryPoints()
{
    GLESExtensionTable& table = gGLES3ExtensionTable;
    LoadGLESDebugEntryPoints(table);
    table.genQueries = glGenQueries;
    table.deleteQueries = glDeleteQueries;
    table.beginQuery = glBeginQuery;
    table.endQuery = glEndQuery;
    table.getQueryObjectuiv = glGetQueryObjectuiv;
    table.getProgramBinary = glGetProgramBinary;
    table.programBinary = reinterpret_cast<PFNGLPROGRAMBINARYOESPROC>(glProgramBinary);
    table.getActiveUniformBlockiv = glGetActiveUniformBlockiv;
    table.getActiveUniformBlockName = glGetActiveUniformBlockName;
    table.uniformBlockBinding = glUniformBlockBinding;
    table.getActiveUniformsiv = glGetActiveUniformsiv;
    table.bindBufferBase = glBindBufferBase;
    table.mapBufferRange = glMapBufferRange;
    table.unmapBuffer = glUnmapBuffer;
    table.flushMappedBufferRange = glFlushMappedBufferRange;
    table.renderbufferStorageMultisample = glRenderbufferStorageMultisample;
    gActiveGLESExtensionTable = &table;
}

// Two independent results are possible. If the Apple pair and a render-to-texture pair are both
// complete, both flags come back true, while entry 18 and maxSamplesQuery belong to the
// render-to-texture extension, which is handled last. With neither, both flags are false and
// maxSamplesQuery is 0.
void DetectGLESMultisampleExtensions(bool& appleMultisample, bool& multisampledRenderToTexture,
                                     GLenum& maxSamplesQuery)
{
    appleMultisample = false;
    multisampledRenderToTexture = false;
    maxSamplesQuery = 0;
    GLESExtensionTable& table = gGLES2ExtensionTable;
    GLES2ExtraEntryPoints& extra = gGLES2ExtraEntryPoints;

    const bool hasApple = QueryGLExtension("GL_APPLE_framebuffer_multisample");
    const bool hasIMG = QueryGLExtension("GL_IMG_multisampled_render_to_texture");
    const bool hasEXT = QueryGLExtension("GL_EXT_multisampled_render_to_texture");

    // Held in a local so that the render-to-texture step can overwrite entry 18 and still put the
    // Apple function back.
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC appleStorage = nullptr;
    if (hasApple)
    {
        AssignGLProc(appleStorage, FindGLProc("glRenderbufferStorageMultisampleAPPLE"));
        AssignGLProc(extra.resolveMultisampleFramebufferAPPLE, FindGLProc("glResolveMultisampleFramebufferAPPLE"));
        if (appleStorage != nullptr && extra.resolveMultisampleFramebufferAPPLE != nullptr)
        {
            appleMultisample = true;
            maxSamplesQuery = GL_MAX_SAMPLES_APPLE;
        }
        else
        {
            // Storage without resolve, or the reverse, is of no use, so half a pair is dropped
            // entirely.
            appleStorage = nullptr;
            extra.resolveMultisampleFramebufferAPPLE = nullptr;
        }
    }
    table.renderbufferStorageMultisample = appleStorage;

    if (hasIMG || hasEXT)
    {
        // IMG is preferred when both extensions are listed. Both names and the query enum below
        // are chosen by the same hasIMG test, so functions and enum never come from different
        // extensions.
        AssignGLProc(table.renderbufferStorageMultisample, FindGLProc(hasIMG ? "glRenderbufferStorageMultisampleIMG"
                                                                             : "glRenderbufferStorageMultisampleEXT"));
        AssignGLProc(extra.framebufferTexture2DMultisample, FindGLProc(hasIMG ? "glFramebufferTexture2DMultisampleIMG"
                                                                              : "glFramebufferTexture2DMultisampleEXT"));
        if (table.renderbufferStorageMultisample != nullptr && extra.framebufferTexture2DMultisample != nullptr)
        {
            multisampledRenderToTexture = true;
            maxSamplesQuery = hasIMG ? GL_MAX_SAMPLES_IMG : GL_MAX_SAMPLES_EXT;
        }
        else
        {
            // An incomplete pair falls back to what the Apple detection found.
            table.renderbufferStorageMultisample = appleStorage;
            extra.framebufferTexture2DMultisample = nullptr;
        }
    }
}
