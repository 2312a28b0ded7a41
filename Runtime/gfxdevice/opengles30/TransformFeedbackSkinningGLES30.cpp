/*
 * Skins vertices on the GPU in stages that share one set of caches. UpdateSourceData interleaves
 * vertices with their bone influences in a source buffer, and UpdateSourceBones picks a way to
 * deliver the matrices, fills it, and builds or looks up the program and vertex array once usable
 * source records exist. SkinOnGPU puts a skin whose layouts still agree into the shared queue, and
 * FlushQueue draws the queue as points into the destination buffers. Source data therefore has to
 * come before the bones, and the bones before the skinning. A change of layout or bone count drops
 * the vertex array, takes the skin out of the queue and leaves the next bones update to build
 * again.
 */
#include "Runtime/gfxdevice/opengles30/TransformFeedbackSkinningGLES30.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/core/logging/FormatString.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles30/DataBufferGLES30.h"
#include "Runtime/gfxdevice/opengles30/GfxDeviceGLES30.h"
#include "Runtime/gfxdevice/opengles30/VBOGLES30.h"
#include "Runtime/gfxdevice/opengles30/VertexAttribsGLES30.h"

namespace tf_skinning_gles30
{
// The three mask bits that add inputs, outputs or attributes here. Other bits produce no shader
// text, but they still count in ProgramKey and in the layout comparison.
constexpr uint32_t kChannelPosition = 1u << 0;
constexpr uint32_t kChannelNormal = 1u << 1;
constexpr uint32_t kChannelTangent = 1u << 5;
constexpr int kShaderLogBytes = 512;

// OpenGL ES needs a fragment shader to link a program, so a trivial one is attached. Rasterizer
// discard keeps it from running during the skinning draws.
const char kFragmentShaderText[] = "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\nvoid main(void) { outcol = "
                                   "vec4(1.0, 1.0, 1.0, 1.0); }\n";

// State shared by the skins, reached through Caches().
struct TFSkinningCaches
{
    // A program still cached when the process ends goes with its context; only the record's
    // memory is given back.
    ~TFSkinningCaches()
    {
        for (const auto& entry : programs)
            delete entry.second;
    }

    // Keyed by ProgramKey. The map owns the records; skins hold plain pointers to them and do not
    // delete them.
    std::map<uint64_t, TFSkinningProgram*> programs;
    // Compiled when the first program is built and attached to later ones too; 0 means it has not
    // been made.
    GLuint fragmentShader = 0;
    // Queued skins by (program name, transform feedback name): equal programs run together.
    std::map<uint64_t, TransformFeedbackSkinningInfo*> queue;
    // Scratch for matrices on their way to a uniform buffer or a texture. The contents matter just
    // between one method's Map and its Unmap, since the next Map hands out the same memory.
    std::vector<float> sharedFloats;
};

TFSkinningCaches& Caches()
{
    // Built on the first call and destroyed at process exit, which is when the destructor above
    // runs.
    static TFSkinningCaches caches;
    return caches;
}

// Returns room for count floats in the shared scratch. The vector grows but does not shrink, and
// nothing is cleared, so a caller finds whatever earlier use left. A later, larger request can
// move the memory, so the pointer should not be kept.
float* GrowShared(int count)
{
    std::vector<float>& shared = Caches().sharedFloats;
    if (shared.size() < static_cast<size_t>(count))
        shared.resize(static_cast<size_t>(count));
    return shared.data();
}

// Compiles text into shader and reports success. failure is a format string with one %s, which
// receives the driver's log. The shader object is left alive on failure, so the caller deletes it.
bool CompileTFShader(GLuint shader, const std::string& text, const char* failure)
{
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return true;
    // Zeroed so that the log prints as an empty string if the driver writes nothing into it.
    char log[kShaderLogBytes] = {};
    glGetShaderInfoLog(shader, kShaderLogBytes, nullptr, log);
    PrintConsole(failure, log);
    return false;
}

// Floats that the influence part adds to a source record: one bone needs just its index (1), two
// need two weights and two indices (4), four need four of both (8). Other counts would fall
// through to 8, which is why SourceBytes rejects them before asking.
int SkinFloatsPerVertex(int bonesPerVertex)
{
    return bonesPerVertex == 1 ? 1 : bonesPerVertex == 2 ? 4 : 8;
}

// The source records the vertex array can read: 1, 2 or 4 bones a vertex, a stride that holds
// the position and the normal and tangent the mask names, and a buffer within 2^31 bytes.
bool SourceBytes(int vertexCount, uint32_t channelMask, int stride, int bonesPerVertex, int& bytes)
{
    if (bonesPerVertex != 1 && bonesPerVertex != 2 && bonesPerVertex != 4)
        return false;
    // Position is counted whether or not its bit is set, because the vertex program reads
    // in_vertex regardless of the mask. With normal and tangent the least stride is 12 + 12 + 16 =
    // 40.
    const int channelBytes = 12 + ((channelMask & kChannelNormal) != 0 ? 12 : 0) +
                             ((channelMask & kChannelTangent) != 0 ? 16 : 0);
    if (vertexCount < 0 || stride < channelBytes)
        return false;
    // Worked out in 64 bits so the limit test sees the true size. A stride of 40 with four bones
    // gives (10 + 8) * 4 = 72 bytes a vertex, so 29,826,161 vertices still fit and one more does
    // not.
    const int64_t total = (static_cast<int64_t>(stride / 4) + SkinFloatsPerVertex(bonesPerVertex)) * 4 * vertexCount;
    if (total > INT_MAX)
        return false;
    // Written on success alone; a caller's value is untouched when the function returns false.
    bytes = static_cast<int>(total);
    return true;
}

uint64_t ProgramKey(uint32_t channelMask, int bonesPerVertex, int methodKind, int boneCount)
{
    const uint64_t mask = channelMask;
    // Bone counts of 1, 2 or 4 a vertex land on bits 16 to 18 and the method kinds 0 to 2 on bits
    // 19 and 20, so these two fields do not run into each other. Four bones with the texture
    // method give 0x40000 + 0x100000 = 0x140000.
    const uint64_t bones = static_cast<uint32_t>(bonesPerVertex) * 0x10000u;
    const uint64_t kind = static_cast<uint32_t>(methodKind) * 0x80000u;
    const uint64_t count = static_cast<uint32_t>(static_cast<uint32_t>(boneCount) * 0x2000000u);
    return mask + bones + kind + count;
}

// The flush binds past the device's caches: unit 0's texture and uniform binding 0 are
// forgotten so the device binds them again next time.
void ForgetDeviceBindingsGLES30()
{
    DeviceStateGLES30& state = static_cast<GfxDeviceGLES30&>(GetRealGfxDevice()).GetState30();
    state.textureUnits[0].Reset();
    state.uniformBuffers.ForgetBinding(0);
}

// glBindTexture acts on the active unit, so this runs before the bone textures are bound. The
// device's record is changed along with GL; otherwise the device would take another unit to be
// active and could skip a switch it needs.
void MakeUnitZeroActiveGLES30()
{
    DeviceStateGLES30& state = static_cast<GfxDeviceGLES30&>(GetRealGfxDevice()).GetState30();
    if (state.activeTextureUnit != 0)
    {
        glActiveTexture(GL_TEXTURE0);
        state.activeTextureUnit = 0;
    }
}
} // namespace tf_skinning_gles30

using namespace tf_skinning_gles30;

// Keeps the matrices in CPU memory until Bind. Uniform values belong to the program object, which
// several skins may share, so they can't be sent before the skin's own draw. The zero fill makes
// the padding bones zero matrices.
float* UniformTFMethod::Map(int count)
{
    m_Values.assign(static_cast<size_t>(count), 0.0f);
    return m_Values.data();
}

void UniformTFMethod::Bind(GLint location)
{
    // Writes to the program in use, so FlushQueue makes the skin's program current first. The
    // count is in vec4s: 8 bones are 96 floats, sent as 24.
    glUniform4fv(location, static_cast<GLsizei>(m_Values.size() / 4), m_Values.data());
}

bool UniformTFMethod::CanHold(int boneCount) const
{
    // Components become vec4s, ten are held back, and a bone takes three. With 1024 components
    // that is (256 - 10) / 3 = 82, and the strict comparison admits up to 81, or 80 after rounding
    // to eights. UpdateSourceBones repeats this test when it picks a method, so the two have to
    // change together.
    return boneCount < (GetDeviceCapabilities().maxVertexUniformComponents / 4 - 10) / 3;
}

// A buffer is still held here if the bones were updated but no draw followed; AfterDraw has given
// it back otherwise.
UniformBufferTFMethod::~UniformBufferTFMethod()
{
    if (m_Buffer != nullptr)
        m_Buffer->Release();
}

// Asks the manager for a buffer at each bones update instead of rewriting the one held, which is
// given back first. Returns either the mapped memory or the shared scratch, so the caller fills
// both in the same way.
float* UniformBufferTFMethod::Map(int count)
{
    if (m_Buffer != nullptr)
        m_Buffer->Release();
    m_Bytes = count * static_cast<int>(sizeof(float));
    m_Buffer = GetBufferManagerGLES30().AcquireBuffer(m_Bytes, kDataBufferUniformDynamic);
    // Remembered so that Unmap finishes along the path Map took: unmapping a mapped buffer, or
    // uploading the scratch.
    m_Mapped = GetDeviceCapabilities().canMapBuffers;
    if (m_Mapped)
        return static_cast<float*>(m_Buffer->Map(0, m_Bytes, GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_WRITE_BIT));
    return GrowShared(count);
}

void UniformBufferTFMethod::Unmap()
{
    if (m_Buffer == nullptr)
        return;
    if (m_Mapped)
        m_Buffer->Unmap();
    else
        m_Buffer->Upload(0, m_Bytes, Caches().sharedFloats.data());
}

void UniformBufferTFMethod::Bind(GLint)
{
    // Binding point 0 is the one BuildProgramAndVertexArray ties MtxBlock to, so the block index
    // passed in is not needed.
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer != nullptr ? m_Buffer->GetName() : 0);
}

void UniformBufferTFMethod::AfterDraw()
{
    if (m_Buffer == nullptr)
        return;
    // The use is recorded while the buffer is still held, then the buffer is given back. Clearing
    // the pointer keeps the destructor and the next Map from releasing it a second time.
    m_Buffer->RecordUse();
    m_Buffer->Release();
    m_Buffer = nullptr;
}

bool UniformBufferTFMethod::CanHold(int boneCount) const
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // A bone fills three vec4s, 48 bytes. A block limit of 16384 bytes holds 341 bones, which is
    // 336 once counts are rounded to eights.
    return caps.boneMatricesInUniformBuffer && caps.maxUniformBlockSize / 48 >= boneCount;
}

// Reserves three texture names, used in turn so that an upload after a draw goes to another
// texture than the one just drawn with. Storage is made later, in Unmap.
TextureTFMethod::TextureTFMethod() : TFMethod(kTFMethodTexture)
{
    glGenTextures(3, m_Textures);
}

TextureTFMethod::~TextureTFMethod()
{
    glDeleteTextures(3, m_Textures);
}

float* TextureTFMethod::Map(int count)
{
    // A bone is one texture row of three RGBA texels, 12 floats, so 96 floats make 8 rows.
    m_Rows = count / 12;
    return GrowShared(count);
}

void TextureTFMethod::Unmap()
{
    MakeUnitZeroActiveGLES30();
    glBindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
    const float* values = Caches().sharedFloats.data();
    if (m_Heights[m_Current] < m_Rows)
    {
        // The texels are matrix rows and must be read exactly, not blended, and ES 3.0 does not
        // filter 32-bit float textures anyway. Limiting the levels to 0 makes the texture complete
        // without mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
        // Three texels across, one for each matrix row, and one texture row down for each bone.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, m_Rows, 0, GL_RGBA, GL_FLOAT, values);
        m_Heights[m_Current] = m_Rows;
    }
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3, m_Rows, GL_RGBA, GL_FLOAT, values);
    ForgetDeviceBindingsGLES30();
}

// The program's sampler was set to unit 0 when it was built, so the texture has to be bound on
// that unit.
void TextureTFMethod::Bind(GLint)
{
    MakeUnitZeroActiveGLES30();
    glBindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
}

void TextureTFMethod::AfterDraw()
{
    // Relies on unit 0 still being active from Bind. The index then steps 0, 1, 2, 0, so the next
    // upload goes to the texture drawn with longest ago.
    glBindTexture(GL_TEXTURE_2D, 0);
    m_Current = (m_Current + 1) % 3;
}

bool TextureTFMethod::CanHold(int boneCount) const
{
    // Bones are stacked one to a row, so the height limit is the bone limit.
    return GetDeviceCapabilities().maxTextureSize >= boneCount;
}

// Puts the program together from pieces chosen by mask, bones per vertex and method.
// BuildProgramAndVertexArray looks up the inputs, the captured outputs, "MtxBlock" and "bones" by
// name, so a name changed here has to change there as well. The bone count is written into the
// text, which is why a new count needs a new program.
std::string BuildTFSkinningVertexShader(uint32_t channelMask, int bonesPerVertex, int methodKind, int boneCount)
{
    std::string text = "#version 300 es\n\nconst int max_bone_count = " + std::to_string(boneCount) +
                       ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \nconst highp float "
                       "half_texel = 0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (channelMask & kChannelNormal)
        text += "in vec3 in_normal;\n";
    if (channelMask & kChannelTangent)
        text += "in vec4 in_tangent;\n";
    // The indices are declared as integers, which is why the vertex array feeds them with
    // glVertexAttribIPointer. A single bone has no weight input and counts in full.
    if (bonesPerVertex == 2)
        text += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (bonesPerVertex == 4)
        text += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else
        text += "in int in_boneIndices;\n";
    text += "out vec3 out_pos;\n";
    if (channelMask & kChannelNormal)
        text += "out vec3 out_normal;\n";
    if (channelMask & kChannelTangent)
        text += "out vec4 out_tangent;\n";
    text += "\n";
    if (methodKind == kTFMethodUniformBuffer)
        text += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n";
    else if (methodKind == kTFMethodTexture)
        text += "uniform sampler2D bones;\n";
    else
        text += "uniform vec4 bones[max_bone_count*3];\n";
    // The macro text is left open in all three forms; the shared piece after the branches adds the
    // last vector and the closing brackets. In the texture form, 0.166, 0.5 and 0.833 are the
    // centres of the three texels, and half_texel moves to the middle of a row: with 8 bones in 8
    // rows, bone 3 is read at 3/8 + 1/16 = 0.4375.
    text += "#define GET_MATRIX(idx) ";
    if (methodKind == kTFMethodUniformBuffer)
        text += "mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], Matrices.bones[int(idx)*3 + 2]";
    else if (methodKind == kTFMethodTexture)
        text += "mat4(textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) ";
    else
        text += "mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
    // The bone data leaves out the fourth matrix row, which is constant and supplied here. mat4
    // takes columns but is handed rows, so the matrix arrives transposed; the code below makes up
    // for that by putting the vector on the left of the product.
    text += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        // The first influence is applied without a test, because localToWorldMatrix needs a
        // starting value. The further ones are added when their weight is above zero, which spares
        // the matrix reads for unused influences.
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n";
        const char* components[4] = {"x", "y", "z", "w"};
        for (int weight = 1; weight < bonesPerVertex; ++weight)
            text += "\tif(in_boneWeights[" + std::to_string(weight) + "] > 0.0)\n\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices." +
                    components[weight] + ") * in_boneWeights[" + std::to_string(weight) + "] ;\n ";
    }
    else
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    // out_pos is what gets captured. gl_Position is filled in too, but rasterizer discard drops
    // the points.
    text += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // A w of 0 keeps translation out of directions. The product's w is then 0 as well, so
    // normalizing all four components gives the same xyz as normalizing three.
    if (channelMask & kChannelNormal)
        text += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    // The direction is skinned like the normal, while the tangent's own w is copied through
    // unchanged.
    if (channelMask & kChannelTangent)
        text += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, "
                "in_tangent.w);\n";
    text += "}\n";
    return text;
}

// Makes GL calls, so it has to run while the context is current.
void ReleaseTFSkinningPrograms()
{
    TFSkinningCaches& caches = Caches();
    for (const auto& entry : caches.programs)
    {
        glDeleteProgram(entry.second->program);
        glDeleteShader(entry.second->vertexShader);
        delete entry.second;
    }
    caches.programs.clear();
    if (caches.fragmentShader != 0)
        glDeleteShader(caches.fragmentShader);
    // Back to 0 so that a later build compiles the shader again.
    caches.fragmentShader = 0;
    // Queued skins refer to the program records deleted above, so the queue can't outlive them.
    caches.queue.clear();
}

size_t GetTFSkinningProgramCount()
{
    return Caches().programs.size();
}

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo()
{
    // Comes first because it also takes this object out of the shared queue, which holds plain
    // pointers.
    DropVertexArray();
    m_Method.reset();
    if (m_SourceBuffer != 0)
    {
        // GL may give a deleted buffer's name to a new one, so the name is reported before it is
        // deleted.
        ForgetBufferGLES30(m_SourceBuffer);
        glDeleteBuffers(1, &m_SourceBuffer);
    }
    if (m_TransformFeedback != 0)
        glDeleteTransformFeedbacks(1, &m_TransformFeedback);
}

// Length of one interleaved record in floats. The vertex part is cut to whole floats: a stride of
// 24 with two bones gives 6 + 4 = 10.
int TransformFeedbackSkinningInfo::FloatsPerVertex() const
{
    return stride / 4 + SkinFloatsPerVertex(bonesPerVertex);
}

bool TransformFeedbackSkinningInfo::IsQueued() const
{
    for (const auto& entry : Caches().queue)
        if (entry.second == this)
            return true;
    return false;
}

void TransformFeedbackSkinningInfo::DropVertexArray()
{
    std::map<uint64_t, TransformFeedbackSkinningInfo*>& queue = Caches().queue;
    // Searched by value, because the key is made of GL names and not of the object. erase returns
    // the next entry, so the loop goes on without touching a removed one.
    for (auto entry = queue.begin(); entry != queue.end();)
        entry = entry->second == this ? queue.erase(entry) : std::next(entry);
    if (m_VertexArray != 0)
        glDeleteVertexArrays(1, &m_VertexArray);
    m_VertexArray = 0;
    // Just the borrowed pointer is cleared; the record stays cached for other skins and for this
    // one's next build.
    m_Program = nullptr;
}

// Checks the input, grows the source buffer if needed, and rewrites the records when the caller
// says they changed or when the buffer can't hold the right ones. Zero vertices are accepted, even
// with null pointers; they give a buffer with no records.
void TransformFeedbackSkinningInfo::UpdateSourceData(const void* vertices, const void* influences, bool dirty)
{
    int needed = 0;
    if (!SourceBytes(vertexCount, channelMask, stride, bonesPerVertex, needed) ||
        (vertexCount > 0 && (vertices == nullptr || influences == nullptr)))
    {
        LogError(FormatString("GPU skinning: %d vertices of %d bytes with %d bones each cannot be skinned", vertexCount,
                              stride, bonesPerVertex));
        // With -1 here, UpdateSourceBones builds no vertex array until a later call delivers
        // usable data.
        m_SourceVertexCount = -1;
        DropVertexArray();
        return;
    }
    const int floatsPerVertex = FloatsPerVertex();
    bool fresh = false;
    if (m_SourceBuffer == 0)
    {
        glGenBuffers(1, &m_SourceBuffer);
        fresh = true;
    }
    // The recorded size goes up but not down, so a smaller mesh reuses the storage.
    if (needed > m_SourceBufferSize)
    {
        // A buffer may be bound to any target, and the uniform target leaves the vertex array and
        // array-buffer bindings untouched.
        glBindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
        glBufferData(GL_UNIFORM_BUFFER, needed, nullptr, GL_STATIC_DRAW);
        glBindBuffer(GL_UNIFORM_BUFFER, 0);
        m_SourceBufferSize = needed;
        // New storage has undefined contents, so it is filled even if the caller reports nothing
        // dirty.
        fresh = true;
    }
    // Records laid out for another stride, bone count or vertex count are no source for this one.
    if (!(m_SourceLayout == CurrentLayout()) || m_SourceVertexCount != vertexCount)
        fresh = true;
    if (!fresh && !dirty)
        return;
    // Trailing bytes that don't make a whole float are left out of the record, while the read
    // below still steps by the full stride. A stride of 42 with four bones copies 40 vertex bytes
    // and 32 influence bytes into a 72-byte record.
    const int vertexBytes = stride & ~3;
    const int skinBytes = (floatsPerVertex * 4) - vertexBytes;
    std::vector<uint8_t> interleaved(static_cast<size_t>(needed));
    const uint8_t* vertex = static_cast<const uint8_t*>(vertices);
    const uint8_t* skin = static_cast<const uint8_t*>(influences);
    for (int i = 0; i < vertexCount; ++i)
    {
        uint8_t* out = &interleaved[static_cast<size_t>(i) * floatsPerVertex * 4];
        std::memcpy(out, vertex + static_cast<size_t>(i) * stride, static_cast<size_t>(vertexBytes));
        std::memcpy(out + vertexBytes, skin + static_cast<size_t>(i) * skinBytes, static_cast<size_t>(skinBytes));
    }
    glBindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
    // glBufferData replaces the storage, while glBufferSubData writes into what is there and so
    // depends on the growth step above.
    if (GetDeviceCapabilities().useBufferDataForUpdates)
        glBufferData(GL_UNIFORM_BUFFER, needed, interleaved.data(), GL_STATIC_DRAW);
    else
        glBufferSubData(GL_UNIFORM_BUFFER, 0, needed, interleaved.data());
    glBindBuffer(GL_UNIFORM_BUFFER, 0);
    m_SourceLayout = CurrentLayout();
    m_SourceVertexCount = vertexCount;
    // A vertex array and a program made for another layout read these records wrongly: the next
    // bones update makes them again.
    if (m_VertexArray != 0 && !(m_ArrayLayout == m_SourceLayout))
        DropVertexArray();
}

// Uploads new matrices and makes sure that a program and vertex array exist for the present
// layout. Invalid input drops the vertex array, so the skin leaves the queue and can't be queued
// again before a good update.
void TransformFeedbackSkinningInfo::UpdateSourceBones(int boneCount, const float* matrices)
{
    // The texture holds the most bones of the three methods, one row each: a count past it
    // (or none at all) has nothing to be skinned with, and the rounding must not wrap.
    const int maxBones = GetDeviceCapabilities().maxTextureSize;
    if (boneCount <= 0 || matrices == nullptr || ((static_cast<int64_t>(boneCount) + 7) & ~int64_t(7)) > maxBones)
    {
        LogError(FormatString("GPU skinning: %d bones cannot be skinned (1 to %d, with their matrices)", boneCount,
                              maxBones));
        DropVertexArray();
        return;
    }
    // Rounding up to eights lets skins with similar bone counts share a program: 57 to 64 bones
    // all use the one made for 64.
    const int rounded = (boneCount + 7) & ~7;
    if (rounded != m_BoneCount && m_Method != nullptr)
    {
        // The method is kept while it can hold the new count, so a skin that loses bones stays
        // with the method it has. The program is dropped either way, since the old count is part
        // of its text.
        if (!m_Method->CanHold(rounded))
            m_Method.reset();
        DropVertexArray();
    }
    m_BoneCount = rounded;
    if (m_Method == nullptr)
    {
        const DeviceCapabilities& caps = GetDeviceCapabilities();
        // Tried in order: plain uniforms, then a uniform buffer, then a texture. With 1024 uniform
        // components, 80 bones still go in uniforms and 88 move on to the next test. The limits
        // mirror the CanHold methods.
        if (m_BoneCount < (caps.maxVertexUniformComponents / 4 - 10) / 3)
            m_Method = std::make_unique<UniformTFMethod>();
        else if (caps.boneMatricesInUniformBuffer && caps.maxUniformBlockSize / 48 >= m_BoneCount)
            m_Method = std::make_unique<UniformBufferTFMethod>();
        else
            m_Method = std::make_unique<TextureTFMethod>();
    }
    float* rows = m_Method->Map(m_BoneCount * 12);
    // Mapping can fail and return null. The copy is skipped then, but Unmap still runs.
    if (rows != nullptr)
    {
        for (int bone = 0; bone < std::min(m_BoneCount, boneCount); ++bone)
        {
            // The input holds 16 floats a bone, column by column, and the output holds the first
            // three rows, with the translation last in each. For bone 2, row 1, floats 33, 37, 41
            // and 45 go to rows 28 to 31.
            const float* m = matrices + bone * 16;
            for (int row = 0; row < 3; ++row)
            {
                float* out = rows + bone * 12 + row * 4;
                out[0] = m[row];
                out[1] = m[4 + row];
                out[2] = m[8 + row];
                out[3] = m[12 + row];
            }
        }
    }
    // Comes before any draw: GL refuses to draw from a mapped buffer, and the texture method does
    // its upload here.
    m_Method->Unmap();
    if (m_VertexArray != 0 && !(m_ArrayLayout == CurrentLayout()))
        DropVertexArray();
    // The vertex array reads the source buffer: without usable records there is nothing to build.
    if (m_VertexArray == 0 && m_SourceVertexCount >= 0 && m_SourceLayout == CurrentLayout())
        BuildProgramAndVertexArray();
}

// Finds or compiles the program, then records how its inputs read the source buffer. If a shader
// fails to compile or link, it returns with no program and no vertex array, so SkinOnGPU queues
// nothing and the next bones update tries again.
void TransformFeedbackSkinningInfo::BuildProgramAndVertexArray()
{
    TFSkinningCaches& caches = Caches();
    const uint64_t key = ProgramKey(channelMask, bonesPerVertex, m_Method->kind, m_BoneCount);
    const auto found = caches.programs.find(key);
    m_Program = found != caches.programs.end() ? found->second : nullptr;
    if (m_Program == nullptr)
    {
        if (caches.fragmentShader == 0)
        {
            caches.fragmentShader = glCreateShader(GL_FRAGMENT_SHADER);
            if (!CompileTFShader(caches.fragmentShader, kFragmentShaderText,
                                 "ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n%s"))
            {
                glDeleteShader(caches.fragmentShader);
                caches.fragmentShader = 0;
                return;
            }
        }
        const GLuint vertexShader = glCreateShader(GL_VERTEX_SHADER);
        if (!CompileTFShader(vertexShader,
                             BuildTFSkinningVertexShader(channelMask, bonesPerVertex, m_Method->kind, m_BoneCount),
                             "ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n%s"))
        {
            glDeleteShader(vertexShader);
            return;
        }
        const GLuint program = glCreateProgram();
        glAttachShader(program, vertexShader);
        glAttachShader(program, caches.fragmentShader);
        std::vector<const char*> varyings;
        if (channelMask & kChannelPosition)
            varyings.push_back("out_pos");
        if (channelMask & kChannelNormal)
            varyings.push_back("out_normal");
        if (channelMask & kChannelTangent)
            varyings.push_back("out_tangent");
        // Has to come before linking to take effect. The outputs are packed in the order pushed,
        // 12 + 12 + 16 = 40 bytes with all three, so the destination stream needs the same order
        // and stride.
        glTransformFeedbackVaryings(program, static_cast<GLsizei>(varyings.size()), varyings.data(),
                                    GL_INTERLEAVED_ATTRIBS);
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE)
        {
            char log[kShaderLogBytes] = {};
            glGetProgramInfoLog(program, kShaderLogBytes, nullptr, log);
            PrintConsole("ERROR: Unable to link Transform Feedback shader! Error: \n%s", log);
            glDeleteProgram(program);
            // The fragment shader is left alone here, because it is shared with other cached
            // programs.
            glDeleteShader(vertexShader);
            return;
        }
        auto* record = new TFSkinningProgram();
        record->program = program;
        record->vertexShader = vertexShader;
        if (m_Method->kind == kTFMethodUniformBuffer)
        {
            record->bonesLocation = static_cast<GLint>(glGetUniformBlockIndex(program, "MtxBlock"));
            // Ties the block to binding point 0, where UniformBufferTFMethod::Bind puts its
            // buffer.
            glUniformBlockBinding(program, static_cast<GLuint>(record->bonesLocation), 0);
        }
        else
        {
            record->bonesLocation = glGetUniformLocation(program, "bones");
            if (m_Method->kind == kTFMethodTexture)
            {
                // glUniform1i writes to the program in use, so this one is made current first. The
                // value stays with the program, so it is set once, at creation.
                UseProgramGLES30(program);
                glUniform1i(record->bonesLocation, 0);
            }
        }
        const char* names[5] = {"in_vertex", "in_normal", "in_tangent", "in_boneIndices", "in_boneWeights"};
        // An input the program does not have gives -1, such as in_boneWeights with one bone; the
        // code below skips those.
        for (int i = 0; i < 5; ++i)
            record->attributes[i] = glGetAttribLocation(program, names[i]);
        glGetError();
        caches.programs.emplace(key, record);
        m_Program = record;
    }

    const GLsizei sourceStride = FloatsPerVertex() * 4;
    glGenVertexArrays(1, &m_VertexArray);
    glBindVertexArray(m_VertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    const GLint* attributes = m_Program->attributes;
    auto pointer = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    size_t offset = 0;
    glEnableVertexAttribArray(static_cast<GLuint>(attributes[0]));
    glVertexAttribPointer(static_cast<GLuint>(attributes[0]), 3, GL_FLOAT, GL_FALSE, sourceStride, pointer(0));
    offset = 12;
    if ((channelMask & kChannelNormal) != 0 && attributes[1] >= 0)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(attributes[1]));
        glVertexAttribPointer(static_cast<GLuint>(attributes[1]), 3, GL_FLOAT, GL_FALSE, sourceStride, pointer(offset));
    }
    // The offset moves on even if the linked program has no location for the normal, because the
    // record holds it all the same. The tangent below follows the same rule.
    if (channelMask & kChannelNormal)
        offset += 12;
    if ((channelMask & kChannelTangent) != 0)
    {
        if (attributes[2] >= 0)
        {
            glEnableVertexAttribArray(static_cast<GLuint>(attributes[2]));
            glVertexAttribPointer(static_cast<GLuint>(attributes[2]), 4, GL_FLOAT, GL_FALSE, sourceStride,
                                  pointer(offset));
        }
        offset += 16;
    }
    // Influences start after the whole vertex part, however many bytes of it the program reads.
    offset = static_cast<size_t>(stride & ~3);
    // Weights come before indices. With a 40-byte vertex part and four bones, weights are at 40 to
    // 55 and indices at 56 to 71; a single bone has its index at 40.
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        if (attributes[4] >= 0)
        {
            glEnableVertexAttribArray(static_cast<GLuint>(attributes[4]));
            glVertexAttribPointer(static_cast<GLuint>(attributes[4]), bonesPerVertex, GL_FLOAT, GL_FALSE, sourceStride,
                                  pointer(offset));
        }
        offset += static_cast<size_t>(bonesPerVertex) * 4;
    }
    if (attributes[3] >= 0)
    {
        glEnableVertexAttribArray(static_cast<GLuint>(attributes[3]));
        // The integer form hands the indices over unconverted, as the program's int and ivec
        // inputs require.
        glVertexAttribIPointer(static_cast<GLuint>(attributes[3]), bonesPerVertex == 4 ? 4 : bonesPerVertex, GL_INT,
                               sourceStride, pointer(offset));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    // A vertex array was bound past the device's vertex binder.
    InvalidateVertexBindingsGLES30();
    m_ArrayLayout = CurrentLayout();
}

// Queues the skin under its program and transform feedback names: program 5 with feedback object 3
// gives 0x500000003. emplace keeps an existing entry, so asking twice before a flush still draws
// once.
void TransformFeedbackSkinningInfo::SkinOnGPU(bool lastThisFrame)
{
    if (m_TransformFeedback == 0)
        glGenTransformFeedbacks(1, &m_TransformFeedback);
    // A skin whose program failed to build, or whose records and vertex array were made for
    // other fields than it has now, has nothing to draw with.
    if (m_Program != nullptr && m_VertexArray != 0 && destVBO != nullptr && m_SourceVertexCount == vertexCount &&
        m_SourceLayout == CurrentLayout() && m_ArrayLayout == m_SourceLayout)
        Caches().queue.emplace((static_cast<uint64_t>(m_Program->program) << 32) | m_TransformFeedback, this);
    // Runs even if this skin was not queued, so the others waiting are still drawn.
    if (lastThisFrame)
        FlushQueue();
}

// Draws the queued skins in key order, which puts those with the same program side by side, then
// empties the queue and resets the GL state it touched.
void TransformFeedbackSkinningInfo::FlushQueue()
{
    TFSkinningCaches& caches = Caches();
    if (caches.queue.empty())
        return;
    const bool flushEach = GetDeviceCapabilities().isMaliEmulator;
    glEnable(GL_RASTERIZER_DISCARD);
    for (const auto& entry : caches.queue)
    {
        TransformFeedbackSkinningInfo& skin = *entry.second;
        if (flushEach)
            glFlush();
        // The indexed output buffer binding belongs to the feedback object, so the object is bound
        // before its buffer.
        glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, skin.m_TransformFeedback);
        glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0,
                         static_cast<GLES3VBO*>(skin.destVBO)->GetTransformFeedbackTarget());
        // Has to come before Bind, which may write uniforms to the program in use.
        UseProgramGLES30(skin.m_Program->program);
        skin.m_Method->Bind(skin.m_Program->bonesLocation);
        glBindVertexArray(skin.m_VertexArray);
        // Drawn as points, a vertex is captured once and in order, so output record i belongs to
        // source vertex i.
        glBeginTransformFeedback(GL_POINTS);
        glDrawArrays(GL_POINTS, 0, skin.vertexCount);
        glEndTransformFeedback();
        glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
        // After the draw, because it gives the matrix buffer back or moves on to the next texture.
        skin.m_Method->AfterDraw();
        glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    }
    caches.queue.clear();
    glDisable(GL_RASTERIZER_DISCARD);
    glBindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    glBindVertexArray(0);
    glBindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    glBindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    ForgetDeviceBindingsGLES30();
    InvalidateVertexBindingsGLES30();
}
