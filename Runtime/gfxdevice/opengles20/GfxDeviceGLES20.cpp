/*
 * Implements the OpenGL ES 2.0 graphics device on top of a DeviceStateGLES20 record that mirrors
 * what was last sent to the driver. Many setters compare with that record and skip redundant GL
 * calls, so code that changes GL behind it must correct the record or call InvalidateState.
 * Matrices, lights and material defaults go into built-in values or the record and are picked up
 * by later draws. Draws use either the stored GLSL program or, when it is null, fixed-function
 * emulation. A derived device can supply its own record and share these methods.
 */
#include "Runtime/gfxdevice/opengles20/GfxDeviceGLES20.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "Runtime/core/logging/Console.h"
#include "Runtime/core/logging/Log.h"
#include "Runtime/gfxdevice/ImageReference.h"
#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/DeviceResources.h"
#include "Runtime/gfxdevice/GfxDeviceCreation.h"
#include "Runtime/gfxdevice/GpuProgram.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/TextureCombiners.h"
#include "Runtime/gfxdevice/TextureIdMap.h"
#include "Runtime/gfxdevice/VertexBuffer.h"
#include "Runtime/gfxdevice/opengles/GLESExtensions.h"
#include "Runtime/gfxdevice/opengles/GLESHost.h"
#include "Runtime/gfxdevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/gfxdevice/opengles20/DynamicVBOGLES20.h"
#include "Runtime/gfxdevice/opengles20/FixedFunctionProgramGLES.h"
#include "Runtime/gfxdevice/opengles20/GLES20Capabilities.h"
#include "Runtime/gfxdevice/opengles20/RenderSurfaceGLES20.h"
#include "Runtime/gfxdevice/opengles20/VBOGLES20.h"
#include "Runtime/gfxdevice/opengles20/VertexArraysGLES20.h"
#include "Runtime/gfxdevice/opengles/TextureUploadGLES20.h"
#include "Runtime/shaders/PropertySheet.h"
#include "Runtime/shaders/TexEnv.h"

namespace
{
// Passed as the mip bias when SetTextureParams binds a texture. SetTexture of this class ignores
// that argument.
const float kTextureBindMipBiasGLES20 = INFINITY;
constexpr int kGLSLProgramKind = 6;

// Index of a built-in vector by name, -1 when the table has none.
int BuiltinVectorIndexGLES20(const char* name)
{
    int index = -1;
    IsVectorBuiltinParam(name, index);
    return index;
}

// A name missing from the built-in table is skipped silently, so callers need not check that a
// vector exists.
void SetBuiltinVectorGLES20(BuiltinParamValues& values, const char* name, float x, float y, float z, float w)
{
    const int index = BuiltinVectorIndexGLES20(name);
    if (index >= 0)
        values.SetVector(index, x, y, z, w);
}

RenderSurfaceGLES20* SurfaceOf(RenderSurfaceHandle handle)
{
    return static_cast<RenderSurfaceGLES20*>(handle.object);
}

const char* FetchGLES20Extensions()
{
    return reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
}
} // namespace

// The order matters: the context must be current before any GL query, and the extension string
// source must be set before capability detection asks for extensions by name. The constructor then
// relies on the finished capabilities.
GfxDevice* CreateGfxDeviceGLES20()
{
    InitGLESContextFromHost(2);
    SetGLExtensionStringFunction(FetchGLES20Extensions);
    InitGfxCapsGLES20(GetDeviceCapabilities());
    return new GfxDeviceGLES20();
}

void RegisterGfxDeviceGLES20()
{
    RegisterGfxDeviceCreateFunction(kGfxRendererOpenGLES20, CreateGfxDeviceGLES20);
    RegisterGpuProgramFactory(kGpuProgramGLSL, CreateGlslGpuProgramGLES);
}

// m_State is a reference to the object m_OwnedState holds, so m_OwnedState has to be initialised
// before it.
GfxDeviceGLES20::GfxDeviceGLES20() : m_OwnedState(std::make_unique<DeviceStateGLES20>()), m_State(*m_OwnedState)
{
    // Registered first so that helpers which look up the current device state find this one during
    // the rest of construction.
    SetCurrentDeviceStateGLES20(&m_State);
    PrintConsole("Creating OpenGLES2.0 graphics device\n");
    ResetCommonState();
    RenderSurfaceGLES20* backColor = nullptr;
    RenderSurfaceGLES20* backDepth = nullptr;
    // The surface layer must know the back buffer before the first state reset binds it.
    InitBackBufferSurfacesGLES20(backColor, backDepth);
    m_BackBufferColorSurface.object = backColor;
    m_BackBufferDepthSurface.object = backDepth;
    // A new context has every attribute array off, whatever the last device left on.
    DisableVertexAttributesGLES2();
    InvalidateState();
    m_Renderer = kGfxRendererOpenGLES20;
    m_IsThreadable = true;
    m_UsesOpenGLTextureCoords = true;
    m_UsesHalfTexelOffset = false;
    // With no state recorded, the first non-null blend or stencil state passed in cannot be
    // mistaken for one already applied.
    m_State.currentBlendState = nullptr;
    m_State.currentStencilState = nullptr;
}

GfxDeviceGLES20::GfxDeviceGLES20(DeviceStateGLES20& derivedState) : m_State(derivedState), m_SharedOnly(true)
{
}

GfxDeviceGLES20::~GfxDeviceGLES20()
{
    delete m_DynamicVBO;
    if (!m_SharedOnly)
    {
        // The cached fixed-function programs and the quad index buffer belong to this device's context.
        ClearFixedFunctionCachesGLES20();
        ResetImmediateModeGLES(m_State.immediate);
        ShutdownRenderSurfacesGLES20();
    }
    // The current-state pointer is cleared only if it still refers to this record, so another
    // device that has registered its own in the meantime keeps it.
    if (GetCurrentDeviceStateGLES20() == &m_State)
        SetCurrentDeviceStateGLES20(nullptr);
}

void GfxDeviceGLES20::InvalidateState()
{
    ResetSharedStateGLES();
}

// Brings the record and GL back into agreement after outside changes or a new context. Depth
// settings are sent explicitly below because SetDepthState only sends differences from the
// recorded state.
void GfxDeviceGLES20::ResetSharedStateGLES()
{
    m_Fog.mode = -1;
    for (float& component : m_Fog.color)
        component = -1.0f;
    m_Fog.start = m_Fog.end = m_Fog.density = -1.0f;
    ResetDeviceStateGLES20(m_State);
    // Bits 1, 2 and 4 stand for world, view and projection, so 7 marks all three as changed.
    m_State.matrixDirty = 7;
    if (IsGfxDeviceCreated() && !m_SharedOnly)
        BindPendingRenderTargetsGLES20();
    DepthStateDesc depthOff;
    depthOff.depthWrite = false;
    depthOff.depthFunc = kFuncDisabled;
    // A real state object is recorded instead of null because SetDepthState dereferences the
    // previous state. The three GL calls that follow put the driver into the condition this object
    // describes.
    m_State.currentDepthState = static_cast<const DepthStateGLES20*>(CreateDepthState(depthOff));
    glDepthFunc(GL_NEVER);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);

    BuiltinParamValues& values = m_BuiltinValues;
    // Material colours and the fixed-function colour start at one, so they leave a product
    // unchanged. Alpha reference, fog and texture environment colours start at zero.
    for (const char* name : {"_glesFrontMaterial.emission", "_glesFrontMaterial.ambient", "_glesFrontMaterial.diffuse",
                             "_glesFrontMaterial.specular", "_glesFrontMaterial.shininess", "_glesFFColor"})
        SetBuiltinVectorGLES20(values, name, 1, 1, 1, 1);
    for (const char* name : {"_glesAlphaTestReference", "_glesFogColor", "_glesFogParams"})
        SetBuiltinVectorGLES20(values, name, 0, 0, 0, 0);
    for (int unit = 0; unit < 8; ++unit)
        SetBuiltinVectorGLES20(values, ("_glesTextureEnvColor" + std::to_string(unit)).c_str(), 0, 0, 0, 0);
}

// Outside rendering code draws into whatever is bound in GL, so a target change that is still
// pending has to be carried out first.
void GfxDeviceGLES20::BeforePluginEvent()
{
    BindPendingRenderTargetsGLES20();
}

void GfxDeviceGLES20::AfterPluginEvent()
{
    // The plugin may have changed GL state without updating the record, so everything recorded is
    // discarded.
    InvalidateState();
}

BlendStateObject* GfxDeviceGLES20::CreateBlendState(const BlendStateDesc& desc)
{
    return m_State.blendStates.FindOrCreate(desc);
}

DepthStateObject* GfxDeviceGLES20::CreateDepthState(const DepthStateDesc& desc)
{
    DepthStateGLES20* state = m_State.depthStates.FindOrCreate(desc);
    // The GL comparison value is worked out here once, so SetDepthState can send it without
    // translating. Finding an existing entry just writes the same value again.
    state->glDepthFunc = GetGLCompareFunctionGLES(desc.depthFunc);
    return state;
}

StencilStateObject* GfxDeviceGLES20::CreateStencilState(const StencilStateDesc& desc)
{
    StencilStateGLES20* state = m_State.stencilStates.FindOrCreate(desc);
    // The order is function, stencil fail, depth fail and pass, first for front faces at 0 to 3
    // and then for back faces at 4 to 7. SetStencilState indexes the array by these positions.
    const GLenum values[8] = {GetGLCompareFunctionGLES(desc.stencilFuncFront), GetGLStencilOpGLES(desc.stencilFailOpFront),
                              GetGLStencilOpGLES(desc.stencilZFailOpFront),    GetGLStencilOpGLES(desc.stencilPassOpFront),
                              GetGLCompareFunctionGLES(desc.stencilFuncBack),  GetGLStencilOpGLES(desc.stencilFailOpBack),
                              GetGLStencilOpGLES(desc.stencilZFailOpBack),     GetGLStencilOpGLES(desc.stencilPassOpBack)};
    std::memcpy(state->glValues, values, sizeof(values));
    return state;
}

RasterStateObject* GfxDeviceGLES20::CreateRasterState(const RasterStateDesc& desc)
{
    return m_State.rasterStates.FindOrCreate(desc);
}

void GfxDeviceGLES20::SetBlendState(const BlendStateObject* state, float alphaRef)
{
    DeviceStateGLES20& s = m_State;
    // The alpha reference is not part of the state object, so the same object with another
    // reference must still go through.
    if (state == s.currentBlendState && alphaRef == s.alphaRef)
        return;
    s.currentBlendState = state;
    if (state == nullptr)
        return;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    const BlendStateDesc& desc = state->sourceState;
    GLenum factors[4] = {GetGLBlendFactorGLES(desc.srcBlend), GetGLBlendFactorGLES(desc.dstBlend),
                         GetGLBlendFactorGLES(desc.srcBlendAlpha), GetGLBlendFactorGLES(desc.dstBlendAlpha)};
    GLenum equations[2] = {GetGLBlendOpGLES(desc.blendOp), GetGLBlendOpGLES(desc.blendOpAlpha)};
    bool blendingOff = desc.IsBlendingOff();

    // The effective mask depends on the render target as well as on the state: without a colour
    // target nothing is written. That is why SetRenderTargets forgets the recorded blend state
    // when the targets change.
    int mask = desc.colorWriteMask;
    if (!TargetHasColor())
        mask = 0;
    else
    {
        // Replaces a zero write mask by a blend of source times zero plus destination times one,
        // which leaves the target unchanged with all channels enabled. blendingOff must be
        // cleared, or the factors would never be sent.
        if (mask == 0 && caps.colorMaskNoneThroughBlend)
        {
            factors[0] = factors[2] = GL_ZERO;
            factors[1] = factors[3] = GL_ONE;
            equations[0] = equations[1] = GL_FUNC_ADD;
            mask = kColorWriteAll;
            blendingOff = false;
        }
        // For multisampled targets on devices with this workaround, a partial mask combined with
        // blending is widened to all channels.
        if (mask != 0 && mask != kColorWriteAll && caps.partialColorMaskWorkaround && !blendingOff &&
            RequestedTargetIsMultisampledGLES20())
            mask = kColorWriteAll;
    }
    if (mask != s.colorMask)
    {
        glColorMask((mask & kColorWriteR) != 0, (mask & kColorWriteG) != 0, (mask & kColorWriteB) != 0,
                    (mask & kColorWriteA) != 0);
        s.colorMask = mask;
    }

    if (blendingOff)
    {
        if (s.blendEnabled != 0)
            glDisable(GL_BLEND);
        s.blendEnabled = 0;
    }
    else
    {
        // Factors and equations are compared and sent only while blending is on. While it is off
        // the record keeps the last values sent, so the comparison is still right when blending
        // returns.
        if (static_cast<GLenum>(s.blendFactors[0]) != factors[0] || static_cast<GLenum>(s.blendFactors[1]) != factors[1] ||
            static_cast<GLenum>(s.blendFactors[2]) != factors[2] || static_cast<GLenum>(s.blendFactors[3]) != factors[3])
        {
            glBlendFuncSeparate(factors[0], factors[1], factors[2], factors[3]);
            for (int i = 0; i < 4; ++i)
                s.blendFactors[i] = static_cast<int32_t>(factors[i]);
        }
        // Minimum and maximum equations need GL_EXT_blend_minmax. Without it neither GL nor the
        // record changes, and the previous equation stays in effect.
        auto isMinMax = [](GLenum equation) { return equation == GL_MIN_EXT || equation == GL_MAX_EXT; };
        if ((static_cast<GLenum>(s.blendEquations[0]) != equations[0] ||
             static_cast<GLenum>(s.blendEquations[1]) != equations[1]) &&
            ((!isMinMax(equations[0]) && !isMinMax(equations[1])) || caps.hasBlendMinMax))
        {
            glBlendEquationSeparate(equations[0], equations[1]);
            s.blendEquations[0] = static_cast<int32_t>(equations[0]);
            s.blendEquations[1] = static_cast<int32_t>(equations[1]);
        }
        if (s.blendEnabled != 1)
            glEnable(GL_BLEND);
        s.blendEnabled = 1;
    }

    int alphaFunc = desc.alphaTest;
    // A greater-than test against a reference of 0.005 is dropped on the flagged GPUs, while one
    // against 0.5 is kept.
    if (alphaFunc == kFuncGreater && caps.dropNearZeroAlphaTest && alphaRef <= 0.01f)
        alphaFunc = kFuncDisabled;
    const GLESExtensionTable& table = GetActiveGLESExtensionTable();
    // This has to compare with the recorded values before they are overwritten at the end of the
    // method. Without the extension no GL call is made and the test is left to the generated
    // shader.
    if (caps.hasAlphaTestQCOM && table.alphaFuncQCOM != nullptr &&
        (alphaFunc != s.alphaFunc || alphaRef != s.alphaRef))
    {
        if (alphaFunc == kFuncDisabled)
            glDisable(GL_ALPHA_TEST_QCOM);
        else
        {
            table.alphaFuncQCOM(GetGLCompareFunctionGLES(alphaFunc), alphaRef);
            glEnable(GL_ALPHA_TEST_QCOM);
        }
    }
    // Stored even when the driver has no alpha test, because BuildFixedFunctionStateGLES reads it
    // to choose the shader. The value is the adjusted one, so a dropped test does not need a
    // shader variant.
    s.alphaFunc = static_cast<uint8_t>(alphaFunc);
    s.alphaRef = alphaRef;
}

// Sends only the differences between the previous and the new state. Both are dereferenced, so a
// non-null state must be passed; ResetSharedStateGLES and Clear leave a real object recorded for
// the same reason.
void GfxDeviceGLES20::SetDepthState(const DepthStateObject* state)
{
    DeviceStateGLES20& s = m_State;
    if (state == s.currentDepthState)
        return;
    const DepthStateGLES20* previous = s.currentDepthState;
    const DepthStateGLES20* next = static_cast<const DepthStateGLES20*>(state);
    s.currentDepthState = next;
    if (previous->sourceState.depthFunc != next->sourceState.depthFunc)
    {
        if (next->sourceState.depthFunc == kFuncDisabled)
            glDisable(GL_DEPTH_TEST);
        else
        {
            // The test has to be enabled only when it was off before. Going from one active
            // function to another needs just the glDepthFunc call.
            if (previous->sourceState.depthFunc == kFuncDisabled)
                glEnable(GL_DEPTH_TEST);
            glDepthFunc(next->glDepthFunc);
        }
    }
    if (previous->sourceState.depthWrite != next->sourceState.depthWrite)
        glDepthMask(next->sourceState.depthWrite ? GL_TRUE : GL_FALSE);
}

void GfxDeviceGLES20::SetStencilState(const StencilStateObject* state, int stencilRef)
{
    DeviceStateGLES20& s = m_State;
    if (state == s.currentStencilState && stencilRef == s.stencilRef)
        return;
    // Recording null and returning leaves GL as it is, but makes the next non-null state go
    // through in full.
    s.currentStencilState = state;
    if (state == nullptr)
        return;
    const StencilStateGLES20& stencil = *static_cast<const StencilStateGLES20*>(state);
    const StencilStateDesc& desc = stencil.sourceState;
    if (desc.stencilEnable)
        glEnable(GL_STENCIL_TEST);
    else
        glDisable(GL_STENCIL_TEST);
    const GLenum* values = stencil.glValues;
    // Without two-sided support the front-face values apply to both sides and the back-face
    // entries 4 to 7 are unused.
    if (GetDeviceCapabilities().hasTwoSidedStencil)
    {
        glStencilFuncSeparate(GL_FRONT, values[0], stencilRef, desc.readMask);
        glStencilOpSeparate(GL_FRONT, values[1], values[2], values[3]);
        glStencilFuncSeparate(GL_BACK, values[4], stencilRef, desc.readMask);
        glStencilOpSeparate(GL_BACK, values[5], values[6], values[7]);
    }
    else
    {
        glStencilFunc(values[0], stencilRef, desc.readMask);
        glStencilOp(values[1], values[2], values[3]);
    }
    glStencilMask(desc.writeMask);
    s.stencilRef = stencilRef;
}

void GfxDeviceGLES20::SetRasterState(const RasterStateObject* state)
{
    if (state == nullptr)
        return;
    DeviceStateGLES20& s = m_State;
    const RasterStateDesc& desc = state->sourceState;
    if (desc.cullMode != s.cullMode)
    {
        if (desc.cullMode == kCullBack || desc.cullMode == kCullFront)
        {
            glCullFace(desc.cullMode == kCullBack ? GL_BACK : GL_FRONT);
            glEnable(GL_CULL_FACE);
        }
        else if (desc.cullMode == kCullOff)
            glDisable(GL_CULL_FACE);
        // The mode is recorded even if it is none of the three handled above, in which case GL
        // keeps its previous culling.
        s.cullMode = desc.cullMode;
    }
    const float factor = desc.slopeScaledDepthBias;
    const float units = static_cast<float>(desc.depthBias);
    // Both values are compared together because glPolygonOffset sets both. The offset is switched
    // off only when both are zero; a factor of 0 with units of 1 still needs it.
    if (factor != s.polygonOffsetFactor || units != s.polygonOffsetUnits)
    {
        glPolygonOffset(factor, units);
        if (factor != 0.0f || units != 0.0f)
            glEnable(GL_POLYGON_OFFSET_FILL);
        else
            glDisable(GL_POLYGON_OFFSET_FILL);
        s.polygonOffsetFactor = factor;
        s.polygonOffsetUnits = units;
    }
}

void GfxDeviceGLES20::Clear(uint32_t clearFlags, const float color[4], float depth, int stencil)
{
    DeviceStateGLES20& s = m_State;
    // Target changes are deferred, so the requested targets must really be bound before the clear,
    // or the previous ones would be cleared.
    PrepareTargetsForClear();
    if (!TargetHasColor())
        clearFlags &= ~kGfxClearColor;
    GLbitfield bits = 0;
    if ((clearFlags & kGfxClearColor) != 0)
    {
        // glClear obeys the colour mask, so all channels are opened first. Forgetting the blend
        // state makes the next SetBlendState run and put its own mask back.
        if (s.colorMask != kColorWriteAll)
        {
            glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            s.colorMask = kColorWriteAll;
            s.currentBlendState = nullptr;
        }
        glClearColor(color[0], color[1], color[2], color[3]);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    if ((clearFlags & kGfxClearDepth) != 0)
    {
        // glClear also obeys the depth mask, so writing must be on. Recording a matching state
        // object lets the next SetDepthState work out the right differences from what GL has now.
        DepthStateDesc writeNoTest;
        writeNoTest.depthWrite = true;
        writeNoTest.depthFunc = kFuncDisabled;
        s.currentDepthState = static_cast<const DepthStateGLES20*>(CreateDepthState(writeNoTest));
        glDepthFunc(GL_NEVER);
        glDisable(GL_DEPTH_TEST);
        glDepthMask(GL_TRUE);
        glClearDepthf(depth);
        bits |= GL_DEPTH_BUFFER_BIT;
    }
    if ((clearFlags & kGfxClearStencil) != 0)
    {
        // Write mask and test are changed behind the recorded state, so the record is dropped and
        // the next SetStencilState sends everything again.
        s.currentStencilState = nullptr;
        s.stencilRef = -1;
        glDisable(GL_STENCIL_TEST);
        glStencilMask(0xFF);
        glClearStencil(stencil);
        bits |= GL_STENCIL_BUFFER_BIT;
    }
    glClear(bits);
}

void GfxDeviceGLES20::SetWorldMatrix(const float matrix[16])
{
    m_State.worldMatrix.SetFromFloats(matrix);
    m_State.matrixDirty |= 1;
}

// Also resets the world matrix to identity, so an object's world matrix must be set after the
// view. Bits 1 and 2 are both marked because both matrices changed.
void GfxDeviceGLES20::SetViewMatrix(const float matrix[16])
{
    m_State.matrixDirty |= 3;
    std::memcpy(m_BuiltinValues.GetMatrix(kBuiltinMatrixView), matrix, sizeof(float) * 16);
    int viewProjection = -1;
    // The combined matrix uses the projection stored at this moment. A projection set later enters
    // the product at the next SetViewMatrix call.
    if (IsMatrixBuiltinParam("darev_MatrixVP", viewProjection))
        MultiplyMatrices4x4(m_BuiltinValues.GetMatrix(kBuiltinMatrixProjection), matrix,
                            m_BuiltinValues.GetMatrix(viewProjection));
    m_State.worldMatrix = kIdentityMatrix4x4f;
}

void GfxDeviceGLES20::SetProjectionMatrix(const float matrix[16])
{
    m_State.projectionMatrix.SetFromFloats(matrix);
    std::memcpy(m_BuiltinValues.GetMatrix(kBuiltinMatrixProjection), matrix, sizeof(float) * 16);
    m_State.matrixDirty |= 4;
}

// Returns view times world, computed only when one of the two has changed since the last call. The
// projection bit 4 is left set, since this product does not involve it.
const float* GfxDeviceGLES20::GetMatrix()
{
    if ((m_State.matrixDirty & 3) != 0)
    {
        MultiplyMatrices4x4(m_BuiltinValues.GetMatrix(kBuiltinMatrixView), m_State.worldMatrix.GetPtr(),
                            m_State.worldViewMatrix.GetPtr());
        m_State.matrixDirty &= ~3u;
    }
    return m_State.worldViewMatrix.GetPtr();
}

const float* GfxDeviceGLES20::GetViewMatrix() const
{
    return m_BuiltinValues.GetMatrix(kBuiltinMatrixView);
}

void GfxDeviceGLES20::SetNormalizationBackface(int normalizationMode, bool backface)
{
    m_State.normalizationMode = normalizationMode;
    if (m_State.worldBackface != static_cast<uint8_t>(backface))
    {
        // The flag is stored first because SetFrontFaceGLES works from the state record, which
        // holds this flag and the user's one from SetUserBackfaceMode.
        m_State.worldBackface = backface;
        SetFrontFaceGLES(m_State);
    }
}

void GfxDeviceGLES20::SetUserBackfaceMode(bool enable)
{
    if (m_State.userBackface != static_cast<uint8_t>(enable))
    {
        m_State.userBackface = enable;
        SetFrontFaceGLES(m_State);
    }
}

void GfxDeviceGLES20::SetFFLighting(bool on, bool separateSpecular, int colorMaterial)
{
    m_State.lightingOn = on;
    m_State.separateSpecular = separateSpecular;
    m_State.colorMaterial = static_cast<uint8_t>(colorMaterial);
}

void GfxDeviceGLES20::SetMaterial(const float ambient[4], const float diffuse[4], const float specular[4],
                                  const float emissive[4], float shininess)
{
    std::memcpy(m_State.materialAmbient, ambient, sizeof(float) * 4);
    std::memcpy(m_State.materialDiffuse, diffuse, sizeof(float) * 4);
    std::memcpy(m_State.materialSpecular, specular, sizeof(float) * 4);
    std::memcpy(m_State.materialEmission, emissive, sizeof(float) * 4);
    // The argument order matters: std::min returns its first argument when the comparison is
    // false, so a NaN survives to the test below. A shininess of 0.5 becomes 64, and values above
    // 1 end at 128.
    const float clamped = std::min(shininess, 1.0f);
    // A shininess that is not a number counts as 0, as a negative one does: as an exponent
    // it would turn every lit pixel into NaN.
    m_State.shininess = !(clamped >= 0.0f) ? 0.0f : clamped * 128.0f;
}

void GfxDeviceGLES20::SetColor(const float color[4])
{
    // The colour is kept for fixed-function drawing and also becomes the current colour of
    // immediate mode, so both paths start from the same value.
    std::memcpy(m_State.color, color, sizeof(float) * 4);
    ImmediateColor(color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES20::SetViewport(int x, int y, int width, int height)
{
    // GetViewport answers from these values, so callers get back the rectangle they asked for,
    // whatever ApplyViewportRect does with it.
    m_State.viewport[0] = x;
    m_State.viewport[1] = y;
    m_State.viewport[2] = width;
    m_State.viewport[3] = height;
    ApplyViewportRect(x, y, width, height);
}

void GfxDeviceGLES20::GetViewport(int out[4]) const
{
    std::memcpy(out, m_State.viewport, sizeof(int) * 4);
}

void GfxDeviceGLES20::SetScissorRect(int x, int y, int width, int height)
{
    // The test is against 1 here and against 0 in DisableScissor, so any other recorded value
    // makes both methods issue their GL call.
    if (m_State.scissorEnabled != 1)
    {
        glEnable(GL_SCISSOR_TEST);
        m_State.scissorEnabled = 1;
    }
    m_State.scissorRect[0] = x;
    m_State.scissorRect[1] = y;
    m_State.scissorRect[2] = width;
    m_State.scissorRect[3] = height;
    ApplyScissorRect(x, y, width, height);
}

bool GfxDeviceGLES20::TargetHasColor() const
{
    return RequestedTargetHasColorGLES20();
}

void GfxDeviceGLES20::PrepareTargetsForClear()
{
    // Back buffer information is refreshed before its depth format is read and the pending targets
    // are bound.
    InitBackBufferInfoGLES20();
    m_FramebufferDepthFormat = GetBackBufferDepthFormatGLES20();
    BindPendingRenderTargetsGLES20();
}

void GfxDeviceGLES20::ApplyViewportRect(int x, int y, int width, int height)
{
    SetViewportGLES20(x, y, width, height);
}

void GfxDeviceGLES20::ApplyScissorRect(int x, int y, int width, int height)
{
    SetScissorGLES20(x, y, width, height);
}

void GfxDeviceGLES20::DisableScissor()
{
    if (m_State.scissorEnabled != 0)
    {
        glDisable(GL_SCISSOR_TEST);
        m_State.scissorEnabled = 0;
    }
}

void GfxDeviceGLES20::GetScissorRect(int out[4]) const
{
    std::memcpy(out, m_State.scissorRect, sizeof(int) * 4);
}

// Keeps the lights below startLight and neutralises the rest. With startLight 2 and a limit of 4,
// lights 2 and 3 get a black colour and the position (0, 0, 1, 0), so shaders that read all four
// slots see no stale light.
void GfxDeviceGLES20::DisableLights(int startLight)
{
    m_State.lightCount = std::min(startLight, GetDeviceCapabilities().maxLights);
    for (int light = std::max(m_State.lightCount, 0); light < 4; ++light)
    {
        m_BuiltinValues.SetVector(kBuiltinLightColor0 + light, 0, 0, 0, 0);
        m_BuiltinValues.SetVector(kBuiltinLightPosition0 + light, 0, 0, 1, 0);
    }
}

void GfxDeviceGLES20::SetLight(int index, const GfxVertexLight& light)
{
    if (index < 0 || index > 3)
        return;
    // The type is kept apart from the shader values because BuildFixedFunctionStateGLES needs it
    // to pick the light code. Indexes outside 0 to 3 are ignored.
    m_State.lightTypes[index] = light.type;
    SetupVertexLightParams(m_BuiltinValues, index, light);
}

void GfxDeviceGLES20::SetAmbient(const float color[4])
{
    SetBuiltinVectorGLES20(m_BuiltinValues, "glstate_lightmodel_ambient", color[0], color[1], color[2], color[3]);
}

void GfxDeviceGLES20::EnableFog(const GfxFogParams& fog)
{
    m_Fog = fog;
}

void GfxDeviceGLES20::DisableFog()
{
    if (m_Fog.mode != kFogDisabled)
    {
        m_Fog.mode = kFogDisabled;
        m_Fog.density = 0.0f;
    }
}

TextureCombiners* GfxDeviceGLES20::CreateTextureCombiners(int count, const TextureCombinerDesc* descs,
                                                          const ShaderLab::PropertySheet*, uint32_t)
{
    // Each unit's texture coordinates take attribute 3 + unit.
    if (count + 3 >= GetDeviceCapabilities().maxVertexAttribs)
        return nullptr;
    TextureCombiners* combiners = new TextureCombiners();
    combiners->count = count;
    // The array is referred to by pointer and not copied here, so it must stay alive as long as
    // the combiners are used.
    combiners->descriptions = descs;
    return combiners;
}

void GfxDeviceGLES20::DeleteTextureCombiners(TextureCombiners*& combiners)
{
    delete combiners;
    combiners = nullptr;
}

// Resolves property names into plain bindings and colours, so that SetTextureCombinersThreadable
// can work without the property sheet. A null combiner leaves the current setup untouched.
void GfxDeviceGLES20::SetTextureCombiners(TextureCombiners* combiners, const ShaderLab::PropertySheet* sheet)
{
    if (combiners == nullptr)
        return;
    const int units = std::min(combiners->count, GetDeviceCapabilities().maxTexImageUnits);
    std::vector<TexEnvBinding> bindings(static_cast<size_t>(std::max(units, 0)));
    std::vector<float> colors(static_cast<size_t>(std::max(combiners->count, 0)) * 4);
    for (int i = 0; i < units; ++i)
    {
        const TextureCombinerDesc& desc = combiners->descriptions[i];
        // A texture name that is not found leaves the binding at its value-initialised default.
        if (const TexEnv* env = ShaderLab::PropertySheet::FindTexEnvAnyDimension(sheet, desc.textureNameId))
            env->PrepareBinding(desc.textureNameId, -1, sheet, bindings[i]);
    }
    for (int i = 0; i < combiners->count; ++i)
    {
        const TextureCombinerDesc& desc = combiners->descriptions[i];
        float* color = &colors[static_cast<size_t>(i) * 4];
        // A constant colour comes either from one named vector or from four separate components.
        // Each component is a named float if it has a name id and a literal otherwise, so red can
        // follow a property while alpha stays fixed.
        if (desc.constantColorNameId != -1)
            std::memcpy(color, ShaderLab::PropertySheet::FindVectorSource(sheet, desc.constantColorNameId).value, sizeof(float) * 4);
        else
            for (int c = 0; c < 4; ++c)
                color[c] = desc.constantColor[c].nameId != -1
                               ? *ShaderLab::PropertySheet::FindFloatSource(sheet, desc.constantColor[c].nameId).value
                               : desc.constantColor[c].value;
    }
    SetTextureCombinersThreadable(combiners, bindings.data(), reinterpret_cast<const float(*)[4]>(colors.data()));
}

void GfxDeviceGLES20::SetTextureCombinersThreadable(TextureCombiners* combiners, const TexEnvBinding* unitData,
                                                    const float (*textureColors)[4])
{
    DeviceStateGLES20& s = m_State;
    const int maxUnits = std::min(GetDeviceCapabilities().maxTexImageUnits, kGLESMaxTextureUnits);
    const int units = std::min(combiners->count, maxUnits);
    // Set before the loop because SetTexture only raises the count and never lowers it. Fewer
    // units than last time would otherwise leave old ones in the fixed-function key.
    s.textureUnitCount = units;
    for (int unit = 0; unit < units; ++unit)
    {
        const TexEnvBinding& binding = unitData[unit];
        GfxDevice& device = GetRealGfxDevice();
        device.SetTexture(kShaderFragment, unit, unit, static_cast<TextureID>(binding.textureID),
                          binding.GetDimension(), binding.mipBias);
        if (unit < 8)
            device.SetTextureTransform(unit, binding.GetDimension(), binding.GetTexGen(), binding.IsIdentityMatrix(),
                                       binding.matrix);
        TextureUnitStateGLES& state = s.textureUnits[unit];
        std::memcpy(state.envColor, textureColors[unit], sizeof(float) * 4);
        state.colorCombiner = combiners->descriptions[unit].colorCombiner;
        state.alphaCombiner = combiners->descriptions[unit].alphaCombiner;
    }
    // Units that are no longer used must not go on requesting positions or normals, so their bits
    // are cleared.
    for (int unit = units; unit < maxUnits; ++unit)
    {
        s.texGenPositionUnits &= ~(1u << unit);
        s.texGenNormalUnits &= ~(1u << unit);
    }
    // Setting combiners selects fixed-function drawing: with no GLSL program recorded, the texture
    // generation queries below start to answer from the units.
    s.glslProgram = nullptr;
    if (s.activeTextureUnit != 0)
    {
        // Leaves unit 0 active in both GL and the record after the loop has moved through the
        // units.
        glActiveTexture(GL_TEXTURE0);
        s.activeTextureUnit = 0;
    }
}

// Binds a texture to a unit unless it is already there. The first, third and last arguments are
// not used, and a unit out of range is ignored.
void GfxDeviceGLES20::SetTexture(int, int unit, int, TextureID texture, int dimension, float)
{
    DeviceStateGLES20& s = m_State;
    if (unit < 0 || unit >= kGLESMaxTextureUnits)
        return;
    const GLuint name = static_cast<GLuint>(TextureIdMap::Query(texture));
    // The unit is made active before the redundancy check below. SetTextureParams depends on this,
    // because glTexParameteri acts on the active unit even when the bind itself is skipped.
    if (unit != s.activeTextureUnit)
    {
        glActiveTexture(GL_TEXTURE0 + unit);
        s.activeTextureUnit = unit;
    }
    TextureUnitStateGLES& state = s.textureUnits[unit];
    if (unit < s.textureUnitCount && name == state.glTexture)
        return;
    if (dimension == 4)
        glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    else if (dimension == 2)
        glBindTexture(GL_TEXTURE_2D, name);
    // A unit beyond the count extends it. Binding unit 3 when two units are in use makes the count
    // 4.
    if (unit >= s.textureUnitCount)
        s.textureUnitCount = unit + 1;
    state.glTexture = name;
    state.dimension = dimension;
    // A unit whose mode is still -1 gets 0, which stands for no generated coordinates in the
    // shader key.
    if (state.texGenMode == -1)
        state.texGenMode = 0;
    const uint32_t bit = 1u << unit;
    // The two masks sum up the flags of the units, so the device-wide queries can test one integer
    // instead of walking the units.
    s.texGenPositionUnits = state.texGenNeedsPosition ? s.texGenPositionUnits | bit : s.texGenPositionUnits & ~bit;
    s.texGenNormalUnits = state.texGenNeedsNormal ? s.texGenNormalUnits | bit : s.texGenNormalUnits & ~bit;
}

void GfxDeviceGLES20::SetTextureParams(TextureID texture, int dimension, int filter, int wrap, int anisoLevel,
                                       bool hasMipMap, int)
{
    // The first use of a texture id creates its GL name. It must be registered before SetTexture,
    // which looks the name up.
    if (TextureIdMap::Query(texture) == 0)
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        TextureIdMap::Register(texture, name);
    }
    const GLenum target = dimension == 2 ? GL_TEXTURE_2D : dimension == 4 ? GL_TEXTURE_CUBE_MAP : 0;
    SetTexture(kShaderFragment, 0, 0, texture, dimension, kTextureBindMipBiasGLES20);
    if (target != 0)
    {
        const DeviceCapabilities& caps = GetDeviceCapabilities();
        if (caps.hasAnisoFilter)
            glTexParameteri(target, GL_TEXTURE_MAX_ANISOTROPY_EXT, std::min(anisoLevel, caps.maxAnisoLevel));
        const GLint wrapMode = wrap == 1 ? GL_CLAMP_TO_EDGE : GL_REPEAT;
        glTexParameteri(target, GL_TEXTURE_WRAP_S, wrapMode);
        glTexParameteri(target, GL_TEXTURE_WRAP_T, wrapMode);
        // Trilinear filtering needs mipmaps, so filter 2 without them is treated as 1 and gives
        // GL_LINEAR both ways. Filter 1 with mipmaps gives GL_LINEAR for magnification and
        // GL_LINEAR_MIPMAP_NEAREST for minification.
        const int effective = filter == 2 && !hasMipMap ? 1 : filter;
        const GLint magnify = effective == 0 ? GL_NEAREST : GL_LINEAR;
        GLint minify = magnify;
        if (hasMipMap)
            minify = effective == 0   ? GL_NEAREST_MIPMAP_NEAREST
                     : effective == 1 ? GL_LINEAR_MIPMAP_NEAREST
                                      : GL_LINEAR_MIPMAP_LINEAR;
        glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
        glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minify);
    }
    // Releases unit 0 again through the real device, so the texture that was configured does not
    // stay recorded there.
    GetRealGfxDevice().SetTexture(kShaderFragment, 0, 0, 0, 2, kTextureBindMipBiasGLES20);
}

void GfxDeviceGLES20::SetTextureTransform(int unit, int dimension, int texGen, bool identity, const float matrix[16])
{
    if (unit < 0 || unit >= kGLESMaxTextureUnits)
        return;
    DeviceStateGLES20& s = m_State;
    TextureUnitStateGLES& state = s.textureUnits[unit];
    state.texGenMode = texGen;
    state.texGenNeedsPosition = texGen == kFFTexGenObjectLinear || texGen == kFFTexGenEyeLinear;
    state.texGenNeedsNormal =
        texGen == kFFTexGenSphereMap || texGen == kFFTexGenCubeReflect || texGen == kFFTexGenCubeNormal;
    // When identity is true the matrix argument is not read here or below, so its contents do not
    // matter in that case.
    state.matrix.SetFromFloats(identity ? kIdentityMatrix4x4f.GetPtr() : matrix);
    state.identityMatrix = identity;
    // A 2D transform is projective unless its last row is 0, 0, 0, 1, found at indexes 3, 7, 11
    // and 15 of the column-major array. An affine scale or offset therefore needs no divide in the
    // shader.
    state.projected = dimension == 2 && !identity &&
                      !(matrix[3] == 0.0f && matrix[7] == 0.0f && matrix[11] == 0.0f && matrix[15] == 1.0f);
    const uint32_t bit = 1u << unit;
    s.texGenPositionUnits = state.texGenNeedsPosition ? s.texGenPositionUnits | bit : s.texGenPositionUnits & ~bit;
    s.texGenNormalUnits = state.texGenNeedsNormal ? s.texGenNormalUnits | bit : s.texGenNormalUnits & ~bit;
}

void GfxDeviceGLES20::SetShadersMainThread(GpuProgramStageEntry* const entries[kShaderTypeCount],
                                           const ShaderLab::PropertySheet* sheet)
{
    GraphicsHelper::SetShaders(*this, entries, sheet);
}

void GfxDeviceGLES20::SetShadersThreadable(const ChannelBindings*, GpuProgram* const programs[kShaderTypeCount],
                                           const ProgramParamList* const params[kShaderTypeCount],
                                           const uint8_t* const buffers[kShaderTypeCount])
{
    DeviceStateGLES20& s = m_State;
    // The vertex slot stands for the complete GLSL program, so the other stages are not looked at.
    GpuProgram* program = programs[kShaderVertex];
    if (program != nullptr && program->GetKind() == kGLSLProgramKind)
    {
        s.glslProgram = program;
        s.glslParams = params[kShaderVertex];
        const size_t size = s.glslParams != nullptr ? static_cast<size_t>(s.glslParams->GetValuesSize()) : 0;
        // The values are copied, so the caller's buffer may be reused after the call. The
        // parameter list is kept by pointer and must outlive its use. A null buffer gives an empty
        // copy.
        s.glslParamValues.assign(buffers[kShaderVertex], buffers[kShaderVertex] + (buffers[kShaderVertex] ? size : 0));
    }
    else
    {
        s.glslProgram = nullptr;
        s.glslParams = nullptr;
        s.glslParamValues.clear();
    }
}

void GfxDeviceGLES20::CreateShaderParameters(GpuProgramStageEntry* entry, int fogMode)
{
    CreateGlslShaderParametersGLES(entry, fogMode);
}

// The stage argument is ignored, since vertex and fragment code are active together or not at all.
bool GfxDeviceGLES20::IsShaderActive(int) const
{
    return m_State.glslProgram != nullptr;
}

void GfxDeviceGLES20::DestroySubProgram(GpuProgramStageEntry* entry)
{
    if (entry == nullptr)
        return;
    // The state lets go of a program bound last, so no later draw reads it or its lists.
    DeviceStateGLES20& s = m_State;
    if (entry->program != nullptr && s.glslProgram == entry->program)
    {
        s.glslProgram = nullptr;
        s.glslParams = nullptr;
        s.glslParamValues.clear();
    }
    // The entry owns its program here: the program goes first, then the entry itself, so the
    // caller must not use the pointer afterwards.
    DestroyGpuProgram(entry->program);
    entry->program = nullptr;
    delete entry;
}

VBO* GfxDeviceGLES20::CreateVBO()
{
    VBO* vbo = new GLES2VBO();
    AddVBOToList(vbo);
    return vbo;
}

void GfxDeviceGLES20::DeleteVBO(VBO* vbo)
{
    delete vbo;
}

// Created on first use and kept until the device is destroyed, so the reference can be held for
// the device's lifetime.
DynamicVBO& GfxDeviceGLES20::GetDynamicVBO()
{
    if (m_DynamicVBO == nullptr)
        m_DynamicVBO = new DynamicGLES2VBO();
    return *m_DynamicVBO;
}

void GfxDeviceGLES20::GrabIntoRenderTexture(RenderSurfaceHandle color, RenderSurfaceHandle, int x, int y, int width,
                                            int height)
{
    GrabIntoRenderTextureGLES20(SurfaceOf(color), x, y, width, height);
}

void GfxDeviceGLES20::ResolveColorSurface(RenderSurfaceHandle source, RenderSurfaceHandle destination)
{
    ResolveColorSurfaceGLES20(SurfaceOf(source), SurfaceOf(destination));
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderColorSurface(TextureID texture, int width, int height, int samples,
                                                              int dimension, int format, uint32_t flags)
{
    return {CreateColorSurfaceGLES20(texture, 0, width, height, dimension, flags, format, samples)};
}

RenderSurfaceHandle GfxDeviceGLES20::CreateRenderDepthSurface(TextureID texture, int width, int height, int samples,
                                                              int, int depthFormat, uint32_t flags)
{
    return {CreateDepthSurfaceGLES20(texture, 0, width, height, flags, depthFormat, samples)};
}

void GfxDeviceGLES20::DestroyRenderSurface(RenderSurfaceHandle& surface)
{
    if (surface.object == nullptr)
        return;
    RenderSurfaceGLES20* record = SurfaceOf(surface);
    DestroyRenderSurfaceGLES20(record);
    surface.object = record;
    // The destroyed surface may have been among the bound targets, so the recorded state is
    // rebuilt and, once the device exists, the pending targets are bound again.
    InvalidateState();
}

void GfxDeviceGLES20::SetRenderTargets(int count, const RenderSurfaceHandle* colors, RenderSurfaceHandle depth,
                                       int mipLevel, int face)
{
    RenderSurfaceGLES20* colorSurfaces[4] = {};
    for (int i = 0; i < count && i < 4; ++i)
        colorSurfaces[i] = SurfaceOf(colors[i]);
    // A count of 0 is passed on as 1 with a null colour surface, and more than 4 is cut to 4. When
    // the call reports a change, the blend state is forgotten because its colour mask depends on
    // the target.
    if (SetRenderTargetsGLES20(std::clamp(count, 1, 4), colorSurfaces, SurfaceOf(depth), mipLevel, face))
        m_State.currentBlendState = nullptr;
    m_FramebufferDepthFormat = GetBackBufferDepthFormatGLES20();
}

void GfxDeviceGLES20::DiscardContents(RenderSurfaceHandle& surface)
{
    DiscardContentsGLES20(SurfaceOf(surface));
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderColorSurface(int index)
{
    return {GetActiveColorSurfaceGLES20(index)};
}

RenderSurfaceHandle GfxDeviceGLES20::GetActiveRenderDepthSurface()
{
    return {GetActiveDepthSurfaceGLES20()};
}

// Returns the current colour format only if it is inside the table and supported. Format 0, which
// detection always enables, is the fallback.
int GfxDeviceGLES20::GetDefaultRTFormat() const
{
    const int format = GetCurrentColorFormatGLES20();
    return format >= 0 && format < kRenderTextureFormatCount && GetDeviceCapabilities().supportsRenderTextureFormat[format]
               ? format
               : 0;
}

// Format 2 is the four-channel half-float format probed during capability detection. Without it,
// HDR rendering falls back to the ordinary default.
int GfxDeviceGLES20::GetDefaultHDRRTFormat() const
{
    return GetDeviceCapabilities().supportsRenderTextureFormat[2] ? 2 : GetDefaultRTFormat();
}

// Waits for the GPU before an existing texture is overwritten, on drivers flagged for it. The flag
// limits the costly glFinish to one per frame and EndFrame clears it. A texture without a GL name
// has no earlier use to wait for.
void GfxDeviceGLES20::ApplyFlushBeforeReupload(TextureID texture)
{
    if (GetDeviceCapabilities().flushBeforeTextureReupload && TextureIdMap::Query(texture) != 0 &&
        !m_FlushedForReuploadThisFrame)
    {
        glFinish();
        m_FlushedForReuploadThisFrame = true;
    }
}

void GfxDeviceGLES20::UploadTexture2D(TextureID texture, int dimension, const uint8_t* data, int, int width,
                                      int height, int format, int mipCount, uint32_t, int masterTextureLimit, int,
                                      int colorSpace, int)
{
    // The wait must come before the upload, because the upload may give a new texture its name and
    // make it look like an existing one.
    ApplyFlushBeforeReupload(texture);
    UploadTexture2DGLES20(texture, dimension, data, width, height, format, mipCount, masterTextureLimit, colorSpace);
}

void GfxDeviceGLES20::UploadTextureSubData2D(TextureID texture, const uint8_t* data, int, int mipLevel, int x, int y,
                                             int width, int height, int format, int colorSpace)
{
    ApplyFlushBeforeReupload(texture);
    UploadTextureSubData2DGLES20(texture, data, mipLevel, x, y, width, height, format, colorSpace);
}

void GfxDeviceGLES20::UploadTextureCube(TextureID texture, const uint8_t* data, int, int faceDataSize, int size,
                                        int format, int mipCount, uint32_t, int colorSpace)
{
    ApplyFlushBeforeReupload(texture);
    UploadTextureCubeGLES20(texture, data, faceDataSize, size, format, mipCount, colorSpace);
}

void GfxDeviceGLES20::UploadTexture3D(TextureID, const uint8_t*, int, int, int, int, int, int, uint32_t)
{
    LogError("3D textures are not supported by OpenGLES!");
}

void GfxDeviceGLES20::DeleteTexture(TextureID texture)
{
    GLuint name = static_cast<GLuint>(TextureIdMap::Query(texture));
    if (name == 0)
        return;
    ForgetTextureUploadGLES20(texture);
    glDeleteTextures(1, &name);
    const int units = std::min(GetDeviceCapabilities().maxTexImageUnits, kGLESMaxTextureUnits);
    // GL may hand the deleted name to a new texture. A unit still recording the old name would
    // make SetTexture skip the bind for it, so such units are reset.
    for (int unit = 0; unit < units; ++unit)
        if (m_State.textureUnits[unit].glTexture == name)
            m_State.textureUnits[unit].Reset();
    // The id is unregistered last. Afterwards a lookup gives 0, so deleting the same texture again
    // returns early.
    TextureIdMap::Unregister(texture);
}

void* GfxDeviceGLES20::GetNativeTexture(TextureID texture)
{
    // The GL name itself is carried in the pointer value. It must not be dereferenced, and an id
    // without a texture gives null.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(TextureIdMap::Query(texture)));
}

void GfxDeviceGLES20::BeginFrame()
{
    m_InsideFrame = true;
    BeginFrameTargetsGLES20(true);
}

void GfxDeviceGLES20::EndFrame()
{
    EndFrameDiscardGLES20();
    // Allows one wait before a texture re-upload again in the next frame.
    m_FlushedForReuploadThisFrame = false;
    m_InsideFrame = false;
}

void GfxDeviceGLES20::PresentFrame()
{
    PresentThroughHost();
}

bool GfxDeviceGLES20::IsValidState()
{
    return IsGLESDeviceStateValid();
}

// Returns false when the host layer could not restore the context, leaving everything as it was.
// Otherwise resources are rebuilt only if the context's contents were lost, but the recorded state
// is discarded in both cases.
bool GfxDeviceGLES20::HandleInvalidState()
{
    bool resetNeeded = false;
    if (!HandleInvalidGLESDeviceState(&resetNeeded))
        return false;
    if (resetNeeded)
        ResetDynamicResources();
    InvalidateState();
    return true;
}

// Rebuilds what lived in the lost context. Vertex buffers, cached programs and framebuffers are
// dropped or remade around the resource reload, and the recorded state is reset last, so it starts
// from the new objects.
void GfxDeviceGLES20::ResetDynamicResources()
{
    MarkAllVBOsLost();
    GetDynamicVBO().Recreate();
    ClearFixedFunctionCachesGLES20();
    ReloadDeviceResources(kReloadAllDeviceResources);
    ForgetFramebuffersGLES20();
    InvalidateState();
}

void GfxDeviceGLES20::FinishRendering()
{
    glFinish();
}

void GfxDeviceGLES20::AcquireThreadOwnership()
{
    DarevHostAcquireGLESContext();
}

void GfxDeviceGLES20::ReleaseThreadOwnership()
{
    DarevHostReleaseGLESContext();
}

bool GfxDeviceGLES20::CaptureScreenshot(int left, int bottom, int width, int height, uint8_t* rgba32)
{
    BindPendingRenderTargetsGLES20();
    // Rows are packed without padding. The buffer must hold width times height times 4 bytes, so a
    // 3 by 2 capture needs 24.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // Earlier errors are not the read's: take them off first (a driver keeps a few error
    // flags; the bound stops a lost context that keeps answering) so a failed read shows.
    for (int flag = 0; flag < 8 && glGetError() != GL_NO_ERROR; ++flag)
    {
    }
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba32);
    return glGetError() == GL_NO_ERROR;
}

bool GfxDeviceGLES20::ReadbackImage(ImageReference& image, int left, int bottom, int width, int height, int destX,
                                    int destY)
{
    return ReadbackImageGLES20(image, left, bottom, width, height, destX, destY);
}

// Generated coordinates matter only for fixed-function drawing, so an active GLSL program makes
// the answer false. Units outside the used range also give false.
bool GfxDeviceGLES20::IsPositionRequiredForTexGenUnit(int unit) const
{
    return unit >= 0 && unit < m_State.textureUnitCount && m_State.glslProgram == nullptr &&
           m_State.textureUnits[unit].texGenNeedsPosition;
}

bool GfxDeviceGLES20::IsNormalRequiredForTexGenUnit(int unit) const
{
    return unit >= 0 && unit < m_State.textureUnitCount && m_State.glslProgram == nullptr &&
           m_State.textureUnits[unit].texGenNeedsNormal;
}

// Tells the vertex setup whether at least one unit generates coordinates from positions. It reads
// the mask that SetTextureTransform and SetTexture maintain, so no loop over the units is needed.
bool GfxDeviceGLES20::IsPositionRequiredForTexGen() const
{
    return m_State.texGenPositionUnits != 0 && m_State.glslProgram == nullptr;
}

bool GfxDeviceGLES20::IsNormalRequiredForTexGen() const
{
    return m_State.texGenNormalUnits != 0 && m_State.glslProgram == nullptr;
}
