// GL entry points that OpenGL ES 2.0 offers only as extensions, looked up by name: the
// shared table both OpenGL ES devices call through, the OpenGL ES 2.0 pointers kept
// outside it, and the multisample extension detection. Extension tests go through
// QueryGLExtension (DeviceCapabilities.h); every call stays gated on them.
#pragma once

#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>

// Looks a GL entry point up: the running program's symbols first, then the EGL loader,
// which alone knows extension entry points under a dispatching GL library (and answers
// a dispatch stub for any "gl" name). Null when neither knows the name.
void* FindGLProc(const char* name);

// Replaces the lookup behind FindGLProc (tests drive driver answers through it); null
// restores the real lookup.
using GLProcLookupFunction = void* (*)(const char* name);
void SetGLProcLookupFunction(GLProcLookupFunction lookup);

typedef void(GL_APIENTRYP PFNGLESGETACTIVEUNIFORMBLOCKIVPROC)(GLuint, GLuint, GLenum, GLint*);
typedef void(GL_APIENTRYP PFNGLESGETACTIVEUNIFORMBLOCKNAMEPROC)(GLuint, GLuint, GLsizei, GLsizei*, GLchar*);
typedef void(GL_APIENTRYP PFNGLESUNIFORMBLOCKBINDINGPROC)(GLuint, GLuint, GLuint);
typedef void(GL_APIENTRYP PFNGLESGETACTIVEUNIFORMSIVPROC)(GLuint, GLsizei, const GLuint*, GLenum, GLint*);
typedef void(GL_APIENTRYP PFNGLESBINDBUFFERBASEPROC)(GLenum, GLuint, GLuint);

struct GLESExtensionTable
{
    PFNGLPUSHGROUPMARKEREXTPROC pushGroupMarker;                        // 1
    PFNGLPOPGROUPMARKEREXTPROC popGroupMarker;                          // 2
    PFNGLGENQUERIESEXTPROC genQueries;                                  // 3
    PFNGLDELETEQUERIESEXTPROC deleteQueries;                            // 4
    PFNGLBEGINQUERYEXTPROC beginQuery;                                  // 5
    PFNGLENDQUERYEXTPROC endQuery;                                      // 6
    PFNGLGETQUERYOBJECTUIVEXTPROC getQueryObjectuiv;                    // 7
    PFNGLGETPROGRAMBINARYOESPROC getProgramBinary;                      // 8
    PFNGLPROGRAMBINARYOESPROC programBinary;                            // 9
    PFNGLESGETACTIVEUNIFORMBLOCKIVPROC getActiveUniformBlockiv;         // 10
    PFNGLESGETACTIVEUNIFORMBLOCKNAMEPROC getActiveUniformBlockName;     // 11
    PFNGLESUNIFORMBLOCKBINDINGPROC uniformBlockBinding;                 // 12
    PFNGLESGETACTIVEUNIFORMSIVPROC getActiveUniformsiv;                 // 13
    PFNGLESBINDBUFFERBASEPROC bindBufferBase;                           // 14
    PFNGLMAPBUFFERRANGEEXTPROC mapBufferRange;                          // 15
    PFNGLUNMAPBUFFEROESPROC unmapBuffer;                                // 16
    PFNGLFLUSHMAPPEDBUFFERRANGEEXTPROC flushMappedBufferRange;          // 17
    PFNGLRENDERBUFFERSTORAGEMULTISAMPLEEXTPROC renderbufferStorageMultisample; // 18
    PFNGLALPHAFUNCQCOMPROC alphaFuncQCOM;                               // 19
    PFNGLDEBUGMESSAGECONTROLKHRPROC debugMessageControl;                // 20
    PFNGLDEBUGMESSAGECALLBACKKHRPROC debugMessageCallback;              // 21
    PFNGLQUERYCOUNTEREXTPROC queryCounter;                              // 22
    PFNGLGETQUERYOBJECTUI64VEXTPROC getQueryObjectui64v;                // 23
};

// The instance filled last; code shared by both devices calls through it.
GLESExtensionTable& GetActiveGLESExtensionTable();
// Makes table the active instance (tests put back the one they found).
void SetActiveGLESExtensionTable(GLESExtensionTable& table);
GLESExtensionTable& GetGLES2ExtensionTable();
GLESExtensionTable& GetGLES3ExtensionTable();

// OpenGL ES 2.0 entry points outside the table.
struct GLES2ExtraEntryPoints
{
    PFNGLDISCARDFRAMEBUFFEREXTPROC discardFramebuffer;
    PFNGLMAPBUFFEROESPROC mapBuffer;
    PFNGLRESOLVEMULTISAMPLEFRAMEBUFFERAPPLEPROC resolveMultisampleFramebufferAPPLE;
    PFNGLFRAMEBUFFERTEXTURE2DMULTISAMPLEEXTPROC framebufferTexture2DMultisample;
    PFNGLDRAWBUFFERSNVPROC drawBuffers;
};
GLES2ExtraEntryPoints& GetGLES2ExtraEntryPoints();

// The first of name, name + "KHR", "OES", "EXT", "NV" the driver provides (the suffix is
// appended to the name as given).
void* FindGLProcWithSuffixes(const char* name);

void LoadGLESDebugEntryPoints(GLESExtensionTable& table);
void LoadGLES2ExtensionEntryPoints();
void LoadGLES3ExtensionEntryPoints();

// Fills entry 18 of the OpenGL ES 2.0 table and the multisample pointers. A render-to-
// texture extension whose two functions are not both found leaves the Apple functions in
// place when those were found, so no multisample flag stands beside a null entry 18.
void DetectGLESMultisampleExtensions(bool& appleMultisample, bool& multisampledRenderToTexture,
                                     GLenum& maxSamplesQuery);
