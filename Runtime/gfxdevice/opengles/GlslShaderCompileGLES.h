// Compiling OpenGL ES shaders with their error logs, and binding the fixed vertex
// attribute names of every OpenGL ES program to their locations and mesh channels.
#pragma once

#include <GLES2/gl2.h>

#include <string>

class ChannelBindings;

enum GlslObjectKind
{
    kGlslVertexShader = 0,
    kGlslFragmentShader = 1,
    kGlslProgram = 2,
};

// Compiles text into shader; on failure logs the errors with the text and answers false.
bool CompileShaderGLES(GLuint shader, GlslObjectKind kind, const char* text);

// Logs the info log of a shader or program; with text (shaders only) also the shader's
// name, which stage failed and the text line by line. An empty log prints nothing.
void LogGLSLErrors(GLuint object, GlslObjectKind kind, const char* text);

// Binds every fixed attribute the vertex text names to its location and its mesh channel
// to its input, and a tangent when the text names "TANGENT" twice (on the first of inputs 7
// to 11 with neither a channel nor its location taken). False when a location is beyond the
// device's attribute count (after the message).
bool BindVertexAttributesGLES(const std::string& vertexText, ChannelBindings& channels, GLuint program);

// Gives toProgram's attributes the locations they have in fromProgram (fromProgram linked).
void CopyAttributeBindingsGLES(GLuint toProgram, GLuint fromProgram);
