// The vertex attribute binder of the OpenGL ES 3.0 device: one description of up to eleven
// attributes (position, colour, normal, eight texture coordinates) fed from GL buffers or
// client memory, applied with only the enables, disables, pointers and buffer binds that
// changed. It keeps what it last gave GL for the default vertex array (enabled arrays,
// attribute pointers, the element buffer); code that changes that state past it tells it
// (NoteBufferBindingGLES30, ForgetBufferGLES30, InvalidateVertexBindingsGLES30, or the
// device's InvalidateState), so a draw with unchanged inputs reaches no GL call here.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>

constexpr int kVertexAttribCountGLES30 = 11;

enum VertexAttribFormatGLES30 : uint8_t
{
    kAttribFormatFloat = 0,
    kAttribFormatHalf = 1,
    kAttribFormatColorBytes = 2,
    kAttribFormatBytes = 3,
};

struct VertexAttribGLES30
{
    // Byte offset into the buffer, or an address in client memory with buffer 0.
    uint64_t pointer;
    uint8_t format;
    uint8_t dimension;
    uint16_t stride;
};

// Only the entries enabledMask names are read: the others stay unset, so a draw does not
// clear the whole record first.
struct VertexAttribSetupGLES30
{
    uint32_t enabledMask = 0;
    GLuint bufferNames[kVertexAttribCountGLES30];
    VertexAttribGLES30 attribs[kVertexAttribCountGLES30];

    void Set(int attribute, GLuint buffer, uint64_t pointer, int format, int dimension, int stride);
};

void BindVertexAttribsGLES30(const VertexAttribSetupGLES30& setup);
// Binds the element buffer of the default vertex array unless it is bound already.
void BindElementBufferGLES30(GLuint buffer);
// Every array the capabilities count disabled (a state reset does it); the pointers and
// buffer bindings are set again on next use.
void ResetVertexAttribsGLES30();

// Someone bound buffer to target with glBindBuffer on the default vertex array: the element
// buffer entry follows it; other targets are not kept.
void NoteBufferBindingGLES30(GLenum target, GLuint buffer);
// A buffer is about to be deleted: GL resets its bindings in the current vertex array to
// zero and may hand its name out again, so no entry may go on naming it.
void ForgetBufferGLES30(GLuint buffer);
// Some code bound vertex arrays, buffers or attribute state behind the binder (another
// vertex array object, raw GL): every entry is set again on next use.
void InvalidateVertexBindingsGLES30();
