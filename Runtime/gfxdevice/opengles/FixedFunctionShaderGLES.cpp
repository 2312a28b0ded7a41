/*
 * Builds the GLSL text of a vertex and a fragment shader by appending lines to a string as the
 * fixed-function state demands. Each builder first picks the keywords for the requested version,
 * then writes the version line, the declarations and main(). The two builders run separately but
 * must agree: a varying written by one is declared with the same name and type by the other, so
 * both derive stage count, cube stages, coordinate generation and fog from the same state queries.
 * Inside main() the order of the pieces matters, because later statements read locals such as
 * vertexColor and eyePosition, and fog reads gl_Position.
 */
#include "Runtime/gfxdevice/opengles/FixedFunctionShaderGLES.h"

#include "Runtime/gfxdevice/DeviceCapabilities.h"
#include "Runtime/gfxdevice/opengles/TextureCombinerText.h"

namespace
{
// The keywords that differ between the two shading-language forms.
struct FixedFunctionGLSLForm
{
    // Also selects the fragment output variable and the texture lookup function in the fragment
    // builder.
    bool modern;
    const char* attribute;     // vertex inputs
    const char* vertexOut;     // vertex outputs
    const char* fragmentIn;    // fragment inputs
    const char* uniform;       // a matrix declaration's qualifier: blank inside a uniform block
    // When set, the vertex builder writes the block's opening and closing lines around its calls
    // to AppendMatrixDeclaration.
    bool uniformBlocks;
};

FixedFunctionGLSLForm MakeFixedFunctionGLSLForm(int version)
{
    // The keywords follow the version, but the block form follows the device alone. Version 300
    // gives in, out and in; version 100 gives attribute, varying and varying.
    const bool modern = version >= 300;
    const bool blocks = GetDeviceCapabilities().hasUniformBlocks;
    return {modern, modern ? "in " : "attribute ", modern ? "out " : "varying ", modern ? "in " : "varying ",
            blocks ? " " : "uniform ", blocks};
}

void AppendVersionLine(std::string& out, int version)
{
    // GLSL wants the version directive ahead of everything else, so both builders call this on the
    // empty string. Without the line a GLSL ES compiler assumes 1.00, which is what the lower
    // versions need.
    if (version >= 300)
        out += "#version " + std::to_string(version) + " es\n";
}

void AppendMatrixDeclaration(std::string& out, const FixedFunctionGLSLForm& form, const std::string& name)
{
    out += "    ";
    out += form.uniform;
    out += "highp mat4 " + name + ";\n";
}

// Writes the light structure, the uniforms and the helper functions that AppendVertexLighting
// calls. They go in ahead of main() and only when there is at least one light, since GLSL needs
// functions declared before use.
void AppendLightingFunctions(std::string& out, const FixedFunctionState& state)
{
    // With colour material on, the vertex colour stands in for the material's diffuse colour. The
    // text names a parameter of computeLighting, which is why vertexColor is passed down through
    // each light function.
    const std::string diffuse =
        (state.flags & kFFColorMaterialAmbientDiffuse) != 0 ? "vertexColor" : "_glesFrontMaterial.diffuse";
    out += "struct LightSourceParameters {\n"
           "    vec4 diffuse;\n"
           "    vec4 position;\n"
           "    vec3 spotDirection;\n"
           "    vec4 atten;\n"
           "};\n";
    out += "uniform vec4 glstate_lightmodel_ambient;\n";
    // All four sets of uniforms are declared whatever the light count; AppendVertexLighting reads
    // just the sets of the lights in use and stops at four as well.
    for (int j = 0; j < 4; ++j)
    {
        const std::string index = std::to_string(j);
        out += "uniform vec4 darev_LightColor" + index + ";\n";
        out += "uniform vec4 darev_LightPosition" + index + ";\n";
        out += "uniform vec4 darev_SpotDirection" + index + ";\n";
        out += "uniform vec4 darev_LightAtten" + index + ";\n";
    }
    out += "uniform mat3 _glesNormalMatrix;\n";
    // Cross-multiplying by w handles both kinds of position. From (1,0,0,1) to (4,0,0,1) gives
    // (3,0,0), while a target with w = 0 yields its xyz scaled by from.w, a pure direction.
    out += "\nvec3 direction(vec4 from, vec4 to)\n"
           "{\n"
           "    return (to.xyz * from.w - from.xyz * to.w);\n"
           "}\n";
    out += "\nvec3 computeLighting(LightSourceParameters light, vec3 dirToLight, vec3 eyeNormal, vec4 vertexColor)\n"
           "{\n"
           "    float NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n";
    out += "    vec3 color = NdotL * " + diffuse + ".rgb * light.diffuse.rgb;\n";
    // The half vector uses a constant viewer direction of (0,0,1) in eye space, so specular needs
    // no eye position. The NdotL test keeps highlights off surfaces that face away from the light.
    if ((state.flags & kFFSpecular) != 0)
        out += "    if (NdotL > 0.0)\n"
               "    {\n"
               "        vec3 h = normalize(dirToLight + vec3(0.0, 0.0, 1.0));\n"
               "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
               "        color += pow(HdotN, _glesFrontMaterial.shininess) * _glesFrontMaterial.specular.rgb * "
               "light.diffuse.rgb;\n"
               "    }\n";
    out += "    return color;\n"
           "}\n";
    // The light's position serves unchanged as the direction to the light, with no falloff. It is
    // not normalized here, so its length scales NdotL.
    out += "\nvec3 computeDirLight(LightSourceParameters light, vec3 eyeNormal, vec4 vertexColor)\n"
           "{\n"
           "    vec3 dirToLight = light.position.xyz;\n"
           "    return clamp(computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
           "}\n";
    // Shared opening of the point and spot functions. The squared distance is taken before the
    // vector is normalized, because the attenuation needs it: an offset of (3,0,0) gives distSqr
    // 9, and with atten.z = 1 an att of 0.1, after which the vector becomes (1,0,0).
    const char* const pointLightHead = "    vec3 dirToLight = direction(eyePosition, light.position);\n"
                                       "    float distSqr = dot(dirToLight, dirToLight);\n"
                                       "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                       "    dirToLight *= inversesqrt(distSqr);\n";
    out += "\nvec3 computePointLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n"
           "{\n";
    out += pointLightHead;
    out += "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
           "}\n";
    out += "\nvec3 computeSpotLight(LightSourceParameters light, vec4 eyePosition, vec3 eyeNormal, vec4 vertexColor)\n"
           "{\n";
    out += pointLightHead;
    // The cone factor is a linear ramp over the cosine rho: atten.x is where it starts and atten.y
    // its slope. With atten.x = 0.8 and atten.y = 5, rho = 0.9 gives 0.5, and from rho = 1.0 on
    // the clamp holds it at 1.
    out += "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
           "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
           "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
           "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, vertexColor), 0.0, 1.0);\n"
           "}\n";
}

// Writes the assignment of one stage's coordinate varying. The cube test comes first, as it does
// where the varyings are declared, so a cube stage gets a vec3 even if its generation mode is
// object linear.
void AppendVertexStageCoordinates(std::string& out, const FixedFunctionState& state, int j)
{
    const std::string index = std::to_string(j);
    const std::string matrix = "glstate_matrix_texture" + index;
    const std::string coord = " * _glesMultiTexCoord" + index;
    const uint32_t texGen = state.texGenModes[j];
    if (state.IsCubeStage(j))
    {
        // Without generation or a matrix the stage has no texture matrix declared.
        if (state.HasTextureMatrix(j))
            out += "    v_texCoord" + index + " = vec3(" + matrix + coord + ");\n";
        else
            out += "    v_texCoord" + index + " = vec3(_glesMultiTexCoord" + index + ");\n";
        // The coordinate just written is read back as the normal and then replaced by the
        // reflection vector. The braces give n its own scope, so several stages can emit this code
        // in one main().
        if (texGen == kFFTexGenCubeReflect)
            out += "{\n"
                   "    vec3 n = v_texCoord" + index + ".xyz;\n"
                   "    v_texCoord" + index + " = reflect(eyePosition.xyz * eyePosition.w, n);\n"
                   "}\n";
    }
    else if (texGen == kFFTexGenSphereMap)
    {
        // Maps the reflection vector to the sphere-map image. A reflection of (0,0,1) becomes
        // (0,0,2), so m is 1/4 and the coordinate lands on the centre (0.5, 0.5) before the
        // stage's texture matrix is applied.
        out += "{\n"
               "    vec3 n = vec3(glstate_matrix_invtrans_modelview0" + coord + ");\n"
               "    vec3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + vec3(0,0,1);\n"
               "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
               "    vec2 texCoord = refl.xy * m + vec2(0.5, 0.5);\n"
               "    v_texCoord" + index + " = vec2(" + matrix + " * vec4(texCoord, 0,0));\n"
               "}\n";
    }
    else if (texGen == kFFTexGenObjectLinear)
        out += "    v_texGenObjCoord" + index + " = (" + matrix + coord + ").xyzw;\n";
    else if (state.HasTextureMatrix(j))
    {
        // The temporary carries the stage index because this branch opens no scope of its own. It
        // keeps all four components so that a projected stage can divide by w.
        out += "    vec4 tmpTexCoord" + index + " = (" + matrix + coord + ").xyzw;\n";
        if (state.IsProjected(j))
            out += "    v_texCoord" + index + " = tmpTexCoord" + index + ".xy / tmpTexCoord" + index + ".w;\n";
        else
            out += "    v_texCoord" + index + " = tmpTexCoord" + index + ".xy;\n";
    }
    else
        out += "    v_texCoord" + index + " = _glesMultiTexCoord" + index + ".xy;\n";
}

// Writes the fog factor per vertex and the fog colour already weighted by it. It must follow the
// assignment of gl_Position, whose z is the fog distance. Modes other than 1, 2 and 3 write
// nothing.
void AppendVertexFog(std::string& out, int fogMode)
{
    // Setting the factor's alpha to 1 makes the alpha of _glesFogColorPreMul 0, so the fragment's
    // multiply and add change its rgb and leave its alpha alone. A _patchFog of 1 gives a factor
    // of 0.5.
    const char* const clampLine = "    _glesFogVar = vec4(clamp (exp2(-_patchFog), 0.0, 1.0)); _glesFogVar.a = 1.0;\n";
    if (fogMode == 3)
        out += std::string("    float _patchFog = _glesFogParams.x * gl_Position.z;\n"
                           "    _patchFog = _patchFog * _patchFog;\n") +
               clampLine;
    else if (fogMode == 2)
        out += std::string("    float _patchFog = _glesFogParams.y * gl_Position.z;\n") + clampLine;
    else if (fogMode == 1)
        out += "    _glesFogVar = vec4(clamp (_glesFogParams.z * gl_Position.z + _glesFogParams.w, 0.0, 1.0)); "
               "_glesFogVar.a = 1.0;\n";
    else
        return;
    out += "    _glesFogColorPreMul = _glesFogColor * (vec4(1.0)-_glesFogVar);\n";
}

// Sums emission, ambient and each light into a local colour and writes v_color. It relies on
// main() having declared vertexColor, and eyePosition too when a spot or point light is present,
// which NeedsEyePosition decides.
void AppendVertexLighting(std::string& out, const FixedFunctionState& state)
{
    const bool ambientDiffuse = (state.flags & kFFColorMaterialAmbientDiffuse) != 0;
    const std::string emission =
        (state.flags & kFFColorMaterialEmission) != 0 ? "vertexColor" : "_glesFrontMaterial.emission";
    const std::string ambient = ambientDiffuse ? "vertexColor" : "_glesFrontMaterial.ambient";
    out += "    vec3 color        = " + emission + ".rgb + " + ambient + ".rgb * _glesLightModel.ambient.rgb;\n";
    if (state.lightCount > 0)
    {
        out += "    vec3 eyeNormal    = normalize(_glesNormalMatrix * _glesNormal);\n";
        // Limits the loop to the four sets of light uniforms that are declared.
        const int lights = state.lightCount < 4 ? state.lightCount : 4;
        for (int j = 0; j < lights; ++j)
        {
            const std::string light = "light" + std::to_string(j);
            const std::string index = std::to_string(j);
            out += "    LightSourceParameters " + light + ";\n";
            out += "    " + light + ".diffuse = darev_LightColor" + index + ";\n";
            out += "    " + light + ".position = darev_LightPosition" + index + ";\n";
            out += "    " + light + ".spotDirection = darev_SpotDirection" + index + ".xyz;\n";
            out += "    " + light + ".atten = darev_LightAtten" + index + ";\n";
            // Type 1 is directional and takes no eye position, type 0 is a spot light, and other
            // values are treated as point lights.
            const int type = state.GetLightType(j);
            if (type == 1)
                out += "    color += computeDirLight(" + light + ", eyeNormal, vertexColor);\n";
            else if (type == 0)
                out += "    color += computeSpotLight(" + light + ", eyePosition, eyeNormal, vertexColor);\n";
            else
                out += "    color += computePointLight(" + light + ", eyePosition, eyeNormal, vertexColor);\n";
        }
    }
    // Lights do not contribute to alpha; it comes from the same source as the diffuse colour.
    out += std::string("    float alpha = ") + (ambientDiffuse ? "vertexColor" : "_glesFrontMaterial.diffuse") +
           ".a;\n";
    out += "    v_color = vec4(color, alpha);\n";
}

// The comparison under which a fragment fails the alpha test, by compare function.
const char* AlphaTestFailingComparison(int alphaFunc)
{
    // The operators are the negated pass conditions: function 4 passes when alpha is less than or
    // equal to the reference, so it fails on ">". Function 1 is handled by the caller, and the
    // null for other values means no test is written.
    switch (alphaFunc)
    {
    case 2: return ">=";
    case 3: return "!=";
    case 4: return ">";
    case 5: return "<=";
    case 6: return "==";
    case 7: return "<";
    default: return nullptr;
    }
}
} // namespace

std::string BuildVertexShaderSourceGLES(const FixedFunctionState& state, int version)
{
    const FixedFunctionGLSLForm form = MakeFixedFunctionGLSLForm(version);
    // The clamp keeps indices into the per-stage arrays in range; the fragment builder applies the
    // same one, so both declare the same varyings.
    const int stages = state.stageCount < kFFMaxStages ? state.stageCount : kFFMaxStages;
    const bool lighting = (state.flags & kFFLightingOn) != 0;
    const bool eyePosition = state.NeedsEyePosition();
    std::string out;
    out.reserve(4096);
    AppendVersionLine(out, version);

    if (form.uniformBlocks)
        out += "uniform _ffTransform {\n";
    // This matrix is needed by every shader, so the block is never empty. The other two are
    // declared only when code in main() reads them.
    AppendMatrixDeclaration(out, form, "glstate_matrix_mvp");
    if (eyePosition)
        AppendMatrixDeclaration(out, form, "glstate_matrix_modelview0");
    if (state.UsesSphereMap())
        AppendMatrixDeclaration(out, form, "glstate_matrix_invtrans_modelview0");
    if (form.uniformBlocks)
        out += "};\n";

    out += std::string(form.attribute) + "highp vec4 _glesVertex;\n";
    out += std::string(form.attribute) + "mediump vec3 _glesNormal;\n";
    if ((state.flags & kFFNoVertexColor) != 0)
        out += "uniform lowp vec4 _glesFFColor;\n";
    else
        out += std::string(form.attribute) + "lowp vec4 _glesColor;\n";
    out += std::string(form.vertexOut) + "lowp vec4 v_color;\n";
    if (state.GetShaderFogMode() > 0)
    {
        out += "uniform highp vec4 _glesFogParams;\n";
        out += "uniform lowp vec4 _glesFogColor;\n";
        out += std::string(form.vertexOut) + "lowp vec4 _glesFogColorPreMul;\n";
        out += std::string(form.vertexOut) + "lowp vec4 _glesFogVar;\n";
    }
    for (int j = 0; j < stages; ++j)
    {
        const std::string index = std::to_string(j);
        // Coordinates that go through a matrix are declared highp, matching the precision of the
        // matrix.
        out += std::string(form.attribute) + (state.HasTextureMatrix(j) ? "highp" : "mediump") +
               " vec4 _glesMultiTexCoord" + index + ";\n";
        // The name and type here must match the fragment builder's declaration for the same stage,
        // or the program will not link.
        const char* varying = state.IsCubeStage(j)                                ? "highp vec3 v_texCoord"
                              : state.texGenModes[j] == kFFTexGenObjectLinear ? "highp vec4 v_texGenObjCoord"
                                                                                 : "mediump vec2 v_texCoord";
        out += std::string(form.vertexOut) + varying + index + ";\n";
    }
    // The check also keeps an empty block out of the text, which GLSL does not accept.
    if (state.UsesTextureMatrices())
    {
        if (form.uniformBlocks)
            out += "uniform _ffUVTransform {\n";
        for (int k = 0; k < stages; ++k)
            if (state.HasTextureMatrix(k))
                AppendMatrixDeclaration(out, form, "glstate_matrix_texture" + std::to_string(k));
        if (form.uniformBlocks)
            out += "};\n";
    }
    if (lighting)
    {
        out += "struct LightModelParameters {\n"
               "    vec4 ambient;\n"
               "};\n"
               "struct MaterialParameters {\n"
               "    vec4 emission;\n"
               "    vec4 ambient;\n"
               "    vec4 diffuse;\n"
               "    vec4 specular;\n"
               "    float shininess;\n"
               "};\n"
               "uniform LightModelParameters _glesLightModel;\n"
               "uniform MaterialParameters _glesFrontMaterial;\n";
        if (state.lightCount > 0)
            AppendLightingFunctions(out, state);
    }

    out += "\nvoid main()\n"
           "{\n"
           "    gl_Position = glstate_matrix_mvp * _glesVertex;\n";
    // GLSL ES leaves the point size undefined unless the vertex shader writes it.
    if ((state.flags & kFFPoints) != 0)
        out += "    gl_PointSize = 1.0;\n";
    // One local name for either source lets the lighting code ignore whether the colour is a
    // uniform or an attribute.
    out += (state.flags & kFFNoVertexColor) != 0 ? "    vec4 vertexColor = _glesFFColor;\n"
                                                 : "    vec4 vertexColor = _glesColor;\n";
    if (eyePosition)
        out += "    highp vec4 eyePosition  = glstate_matrix_modelview0 * _glesVertex;\n";
    for (int j = 0; j < stages; ++j)
        AppendVertexStageCoordinates(out, state, j);
    AppendVertexFog(out, state.GetShaderFogMode());
    if (lighting)
        AppendVertexLighting(out, state);
    else
        out += "    v_color = vertexColor;\n";
    out += "}\n";
    return out;
}

std::string BuildFragmentShaderSourceGLES(const FixedFunctionState& state, int version)
{
    const FixedFunctionGLSLForm form = MakeFixedFunctionGLSLForm(version);
    const int stages = state.stageCount < kFFMaxStages ? state.stageCount : kFFMaxStages;
    const char* const output = form.modern ? "_glesFragColor" : "gl_FragColor";
    std::string out;
    out.reserve(2048);
    AppendVersionLine(out, version);

    out += std::string(form.fragmentIn) + "lowp vec4 v_color;\n";
    if (state.IsAlphaTestActive())
        out += "uniform lowp float _glesAlphaTestReference;\n";
    if (state.GetShaderFogMode() > 0)
    {
        out += std::string(form.fragmentIn) + "lowp vec4 _glesFogColorPreMul;\n";
        out += std::string(form.fragmentIn) + "lowp vec4 _glesFogVar;\n";
    }
    for (int i = 0; i < stages; ++i)
    {
        const std::string index = std::to_string(i);
        if (state.IsCubeStage(i))
        {
            out += std::string(form.fragmentIn) + "highp vec3 v_texCoord" + index + ";\n";
            out += "uniform samplerCube u_sampler" + index + ";\n";
        }
        else
        {
            out += std::string(form.fragmentIn) +
                   (state.texGenModes[i] == kFFTexGenObjectLinear ? "highp vec4 v_texGenObjCoord"
                                                                  : "mediump vec2 v_texCoord") +
                   index + ";\n";
            out += "uniform sampler2D u_sampler" + index + ";\n";
        }
        out += "uniform lowp vec4 _glesTextureEnvColor" + index + ";\n";
    }
    if (form.modern)
        out += "out lowp vec4 _glesFragColor;\n";

    out += "\nvoid main()\n"
           "{\n"
           "    lowp vec4 color = v_color;\n";
    // Object-linear coordinates arrive with four components and are divided here per fragment, not
    // per vertex. The result takes the name v_texCoord plus the index, so the lookup below reads
    // the same for every stage.
    for (int i = 0; i < stages; ++i)
        if (!state.IsCubeStage(i) && state.texGenModes[i] == kFFTexGenObjectLinear)
        {
            const std::string index = std::to_string(i);
            out += "\thighp vec2 v_texCoord" + index + " = v_texGenObjCoord" + index + ".xy / v_texGenObjCoord" +
                   index + ".w;\n";
        }
    for (int i = 0; i < stages; ++i)
    {
        const std::string index = std::to_string(i);
        // GLSL ES 3.00 has one overloaded lookup for both sampler types, while 1.00 needs a
        // function per type.
        const char* lookup = form.modern ? "texture" : state.IsCubeStage(i) ? "textureCube" : "texture2D";
        out += "    {\n        /* Combiner " + index + " */\n";
        // A local named texture can be initialised by a call to texture() because its scope starts
        // only after the initialiser. The braces around each stage let the names repeat.
        out += std::string("        lowp vec4 texture = ") + lookup + "(u_sampler" + index + ", v_texCoord" + index +
               ");\n";
        // The first stage starts from the interpolated vertex colour, later ones from the running
        // colour. With no stages, color simply stays v_color.
        out += std::string("        lowp vec4 prev = ") + (i == 0 ? "v_color" : "color") + ";\n";
        AppendTextureCombinerStatements(out, state.colorCombiners[i], state.alphaCombiners[i], i,
                                        CombinerLanguage::GLSL);
        out += "    }\n";
    }
    if (state.GetShaderFogMode() > 0)
        out += std::string("    ") + output + " = color * _glesFogVar + _glesFogColorPreMul;\n";
    else
        out += std::string("    ") + output + " = color;\n";
    // The test reads color.a after the output is written, which works because discard drops the
    // fragment anyway. Fog leaves alpha unchanged, so the order of the two has no effect on the
    // result.
    if (state.IsAlphaTestActive())
    {
        if (state.alphaFunc == 1)
            out += "        discard;\n";
        else if (const char* failing = AlphaTestFailingComparison(state.alphaFunc))
            out += std::string("    if (color.a ") + failing + "_glesAlphaTestReference)\n        discard;\n";
    }
    out += "}\n";
    return out;
}
