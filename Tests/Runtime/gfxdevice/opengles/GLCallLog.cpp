/*
 * Defines a set of GL entry points inside the test program, so a call to one of them is written to
 * a log before it goes on to the next definition of the same symbol. A macro builds each wrapper:
 * Record formats the call and stores it with its thread, then Next finds the function to forward
 * to. The log itself is a pair of process-wide vectors that exist only between the constructor and
 * destructor of a GLCallLog. Outside that span the wrappers still forward, but record nothing.
 */
#include "Tests/Runtime/gfxdevice/opengles/GLCallLog.h"

#include <GLES3/gl3.h>
#include <dlfcn.h>

#include <algorithm>

#include <mutex>
#include <sstream>
#include <thread>

namespace gl_call_log
{
// Null while no log is open, which is what Record tests before it formats anything.
std::vector<std::string>* gOpenLog = nullptr;
// The thread of each call: a threaded device calls from its render thread.
std::vector<std::thread::id>* gOpenThreads = nullptr;
// Guards both vectors and the two pointers to them, since calls may arrive from a render thread
// while the test opens, clears or closes the log.
std::mutex gLogMutex;

template <typename... Arguments>
void Record(const char* name, Arguments... arguments)
{
    std::lock_guard<std::mutex> lock(gLogMutex);
    if (gOpenLog == nullptr)
        return;
    std::ostringstream text;
    text << name << '(';
    // The separator is empty before the first argument and a comma after it, so glBindTexture with
    // GL_TEXTURE_2D and texture 5 becomes "glBindTexture(3553, 5)". Enums appear as decimal
    // numbers.
    const char* separator = "";
    ((text << separator << arguments, separator = ", "), ...);
    text << ')';
    // Both vectors grow under one lock, so the same index in each belongs to the same call.
    gOpenLog->push_back(text.str());
    gOpenThreads->push_back(std::this_thread::get_id());
}

template <typename Function>
Function Next(const char* name)
{
    // RTLD_NEXT searches the libraries after this one. An ordinary lookup could return the wrapper
    // itself, which would then call itself without end.
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}
} // namespace gl_call_log

// Each forwards to the driver's own entry point after recording.
#define BRAMBLETON_LOGGED_GL_CALL(name, parameters, arguments)                                  \
    extern "C" void name parameters                                                             \
    {                                                                                           \
        gl_call_log::Record(#name, BRAMBLETON_EXPAND arguments);                                \
        static auto next = gl_call_log::Next<void(*) parameters>(#name);                        \
        next arguments;                                                                         \
    }
// Strips the parentheses from an argument list, so (target, texture) reaches Record as two
// arguments, while the forwarded call uses the list with its parentheses. It may follow the macro
// that names it because expansion happens where the wrappers are written.
#define BRAMBLETON_EXPAND(...) __VA_ARGS__

// GLboolean is a character type that a stream would print as a raw character, so glColorMask and
// glDepthMask convert theirs to int. Pointer arguments are logged as addresses, not as the values
// they point to.
BRAMBLETON_LOGGED_GL_CALL(glBlitFramebuffer,
                          (GLint x0, GLint y0, GLint x1, GLint y1, GLint u0, GLint v0, GLint u1, GLint v1,
                           GLbitfield mask, GLenum filter),
                          (x0, y0, x1, y1, u0, v0, u1, v1, mask, filter))
BRAMBLETON_LOGGED_GL_CALL(glBeginTransformFeedback, (GLenum mode), (mode))
BRAMBLETON_LOGGED_GL_CALL(glDeleteBuffers, (GLsizei count, const GLuint* names), (count, names))
BRAMBLETON_LOGGED_GL_CALL(glBindTexture, (GLenum target, GLuint texture), (target, texture))
BRAMBLETON_LOGGED_GL_CALL(glActiveTexture, (GLenum unit), (unit))
BRAMBLETON_LOGGED_GL_CALL(glUseProgram, (GLuint program), (program))
BRAMBLETON_LOGGED_GL_CALL(glEnable, (GLenum capability), (capability))
BRAMBLETON_LOGGED_GL_CALL(glDisable, (GLenum capability), (capability))
BRAMBLETON_LOGGED_GL_CALL(glBlendFuncSeparate, (GLenum a, GLenum b, GLenum c, GLenum d), (a, b, c, d))
BRAMBLETON_LOGGED_GL_CALL(glBlendEquationSeparate, (GLenum a, GLenum b), (a, b))
BRAMBLETON_LOGGED_GL_CALL(glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a),
                          (int(r), int(g), int(b), int(a)))
BRAMBLETON_LOGGED_GL_CALL(glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
BRAMBLETON_LOGGED_GL_CALL(glTexParameteri, (GLenum target, GLenum name, GLint value), (target, name, value))
BRAMBLETON_LOGGED_GL_CALL(glDepthFunc, (GLenum function), (function))
BRAMBLETON_LOGGED_GL_CALL(glDepthMask, (GLboolean flag), (int(flag)))
BRAMBLETON_LOGGED_GL_CALL(glCullFace, (GLenum mode), (mode))
BRAMBLETON_LOGGED_GL_CALL(glStencilMask, (GLuint mask), (mask))
BRAMBLETON_LOGGED_GL_CALL(glBindFramebuffer, (GLenum target, GLuint framebuffer), (target, framebuffer))
BRAMBLETON_LOGGED_GL_CALL(glClear, (GLbitfield bits), (bits))
BRAMBLETON_LOGGED_GL_CALL(glUniform4fv, (GLint location, GLsizei count, const GLfloat* value),
                          (location, count, value))
BRAMBLETON_LOGGED_GL_CALL(glUniform2iv, (GLint location, GLsizei count, const GLint* value),
                          (location, count, value))
BRAMBLETON_LOGGED_GL_CALL(glBufferData, (GLenum target, GLsizeiptr size, const void* data, GLenum usage),
                          (target, size, data, usage))
BRAMBLETON_LOGGED_GL_CALL(glBindBufferBase, (GLenum target, GLuint index, GLuint buffer), (target, index, buffer))

GLCallLog::GLCallLog()
{
    // The object has no storage of its own, so one log may be open at a time.
    std::lock_guard<std::mutex> lock(gl_call_log::gLogMutex);
    gl_call_log::gOpenLog = new std::vector<std::string>();
    gl_call_log::gOpenThreads = new std::vector<std::thread::id>();
}

GLCallLog::~GLCallLog()
{
    // Both pointers change under the lock, so a call on another thread finds either a complete log
    // or none.
    std::lock_guard<std::mutex> lock(gl_call_log::gLogMutex);
    delete gl_call_log::gOpenLog;
    gl_call_log::gOpenLog = nullptr;
    delete gl_call_log::gOpenThreads;
    gl_call_log::gOpenThreads = nullptr;
}

int GLCallLog::CountOnThread(std::thread::id thread) const
{
    std::lock_guard<std::mutex> lock(gl_call_log::gLogMutex);
    return static_cast<int>(std::count(gl_call_log::gOpenThreads->begin(), gl_call_log::gOpenThreads->end(), thread));
}

const std::vector<std::string>& GLCallLog::Calls() const
{
    // This is the live list: later calls append to it, Clear empties it and it ends with the log.
    // Copy it to compare two moments.
    return *gl_call_log::gOpenLog;
}

int GLCallLog::Count(const std::string& name) const
{
    int count = 0;
    // The opening bracket is part of the match, so "glClear" finds "glClear(16384)" but would not
    // find a longer name that starts the same way.
    for (const std::string& call : *gl_call_log::gOpenLog)
        if (call.compare(0, name.size() + 1, name + "(") == 0)
            ++count;
    return count;
}

void GLCallLog::Clear()
{
    std::lock_guard<std::mutex> lock(gl_call_log::gLogMutex);
    gl_call_log::gOpenLog->clear();
    gl_call_log::gOpenThreads->clear();
}
