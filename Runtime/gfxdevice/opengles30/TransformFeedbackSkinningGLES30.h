// GPU skinning on OpenGL ES 3.0: a generated vertex program transforms each source vertex
// by its bones and writes the result through transform feedback straight into the
// renderer's vertex buffer, with rasterization off. Bone matrices reach the program as a
// uniform array, a uniform buffer or a float texture, whichever the device can hold; skins
// are queued and run together, grouped by program, at the frame's last skin.
#pragma once

#include <GLES3/gl3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Runtime/gfxdevice/GPUSkinningInfo.h"

class DataBufferGLES30;

enum TFMethodKind : int32_t
{
    kTFMethodUniform = 0,
    kTFMethodUniformBuffer = 1,
    kTFMethodTexture = 2,
};

class TFMethod
{
public:
    explicit TFMethod(int methodKind) : kind(methodKind) {}
    virtual ~TFMethod() = default;
    TFMethod(const TFMethod&) = delete;
    TFMethod& operator=(const TFMethod&) = delete;

    // Room for count floats (three rows of four a bone).
    virtual float* Map(int count) = 0;
    virtual void Unmap() = 0;
    // location: the uniform's location or the block's index.
    virtual void Bind(GLint location) = 0;
    virtual void AfterDraw() = 0;
    virtual bool CanHold(int boneCount) const = 0;

    const int32_t kind;
};

class UniformTFMethod : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kTFMethodUniform) {}
    float* Map(int count) override;
    void Unmap() override {}
    void Bind(GLint location) override;
    void AfterDraw() override {}
    bool CanHold(int boneCount) const override;

private:
    std::vector<float> m_Values;
};

class UniformBufferTFMethod : public TFMethod
{
public:
    UniformBufferTFMethod() : TFMethod(kTFMethodUniformBuffer) {}
    ~UniformBufferTFMethod() override;
    float* Map(int count) override;
    void Unmap() override;
    void Bind(GLint location) override;
    void AfterDraw() override;
    bool CanHold(int boneCount) const override;

private:
    DataBufferGLES30* m_Buffer = nullptr;
    int m_Bytes = 0;
    bool m_Mapped = false;
};

class TextureTFMethod : public TFMethod
{
public:
    TextureTFMethod();
    ~TextureTFMethod() override;
    float* Map(int count) override;
    void Unmap() override;
    void Bind(GLint location) override;
    void AfterDraw() override;
    bool CanHold(int boneCount) const override;

private:
    GLuint m_Textures[3] = {};
    int m_Heights[3] = {};
    int m_Current = 0;
    int m_Rows = 0;
};

struct TFSkinningProgram
{
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLint bonesLocation = -1;
    // "in_vertex", "in_normal", "in_tangent", "in_boneIndices", "in_boneWeights".
    GLint attributes[5] = {-1, -1, -1, -1, -1};
};

class TransformFeedbackSkinningInfo : public GPUSkinningInfo
{
public:
    TransformFeedbackSkinningInfo() = default;
    ~TransformFeedbackSkinningInfo() override;

    void UpdateSourceData(const void* vertices, const void* influences, bool dirty) override;
    void UpdateSourceBones(int boneCount, const float* matrices) override;
    void SkinOnGPU(bool lastThisFrame) override;

    int GetBoneCount() const { return m_BoneCount; }
    const TFMethod* GetMethod() const { return m_Method.get(); }
    bool HasVertexArray() const { return m_VertexArray != 0; }
    bool IsQueued() const;

    // Skins every queued object (the frame's last skin calls it).
    static void FlushQueue();

private:
    // What a source buffer's records and a vertex array's reads are laid out by.
    struct SourceLayout
    {
        uint32_t channelMask = 0;
        int32_t stride = 0;
        int32_t bonesPerVertex = 0;
        bool operator==(const SourceLayout&) const = default;
    };
    SourceLayout CurrentLayout() const { return {channelMask, stride, bonesPerVertex}; }
    int FloatsPerVertex() const;
    void BuildProgramAndVertexArray();
    // Drops the vertex array and the program (the next bones update looks them up again) and
    // takes the object out of the queue: nothing is drawn through a layout that no longer holds.
    void DropVertexArray();

    GLuint m_SourceBuffer = 0;
    int32_t m_SourceBufferSize = 0;
    // What the source buffer was last filled for; a count of -1 while it holds nothing usable.
    SourceLayout m_SourceLayout;
    int32_t m_SourceVertexCount = -1;
    // What the vertex array and the program were built for.
    SourceLayout m_ArrayLayout;
    std::unique_ptr<TFMethod> m_Method;
    int32_t m_BoneCount = 0;
    GLuint m_VertexArray = 0;
    GLuint m_TransformFeedback = 0;
    TFSkinningProgram* m_Program = nullptr;
};

// The vertex program text for a channel mask, bones per vertex, method kind and bone count.
std::string BuildTFSkinningVertexShader(uint32_t channelMask, int bonesPerVertex, int methodKind, int boneCount);
// Device destruction: every cached program, its vertex shader and the shared fragment shader.
void ReleaseTFSkinningPrograms();
size_t GetTFSkinningProgramCount();
