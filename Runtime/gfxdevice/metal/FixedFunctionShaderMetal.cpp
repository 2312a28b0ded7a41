/*
 * Writes Metal shader source for the fixed-function pipeline from a FixedFunctionState key, and
 * describes the uniforms that source reads. The vertex part transforms positions, makes texture
 * coordinates, lights the vertex and computes fog; the fragment part samples textures, runs the
 * combiner stages, applies fog and tests alpha. Both parts derive stages, coordinate types and fog
 * members from the same key, so the vertex output and the fragment input agree. The member tables
 * drive both the uniform structures and the parameter lists, so a change to a table moves both
 * together.
 */
#include "Runtime/gfxdevice/metal/FixedFunctionShaderMetal.h"

#include <vector>

#include "Runtime/gfxdevice/GfxDeviceTypes.h"
#include "Runtime/gfxdevice/ProgramParamList.h"
#include "Runtime/gfxdevice/opengles/TextureCombinerText.h"
#include "Runtime/shaders/PackedCombiner.h"

namespace
{
// One member of the generated uniform structure: name is its spelling in the shader, builtin the
// name its parameter is registered under. The pointers are not owned and must outlive the record.
struct UniformMember
{
    const char* type;
    const char* name;
    const char* builtin;
};

// The vertex uniform structure in member order: 12 matrices (64 bytes each), then 41 vectors.
std::vector<UniformMember> VertexUniformMembers()
{
    static const char* const kNames[][2] = {
        {"mvp", "glstate_matrix_mvp"},
        {"mv", "glstate_matrix_modelview0"},
        {"mv_invt", "glstate_matrix_invtrans_modelview0"},
        {"normalMatrix", "_glesNormalMatrix"},
    };
    // The position in this vector fixes a member's byte offset: the 12 matrices fill bytes 0 to
    // 767, fogColor starts at 768 and the last light vector at 768 + 40 * 16 = 1408.
    std::vector<UniformMember> members;
    for (const auto& name : kNames)
        members.push_back({"float4x4", name[0], name[1]});
    static const char* const kTextureMatrices[][2] = {
        {"matrix_texture0", "glstate_matrix_texture0"}, {"matrix_texture1", "glstate_matrix_texture1"},
        {"matrix_texture2", "glstate_matrix_texture2"}, {"matrix_texture3", "glstate_matrix_texture3"},
        {"matrix_texture4", "glstate_matrix_texture4"}, {"matrix_texture5", "glstate_matrix_texture5"},
        {"matrix_texture6", "glstate_matrix_texture6"}, {"matrix_texture7", "glstate_matrix_texture7"},
    };
    for (const auto& name : kTextureMatrices)
        members.push_back({"float4x4", name[0], name[1]});
    static const char* const kVectors[][2] = {
        {"fogColor", "_glesFogColor"},
        {"fogParams", "_glesFogParams"},
        {"lightmodel_ambient", "glstate_lightmodel_ambient"},
        {"ff_color", "_glesFFColor"},
        {"mat_ambient", "_glesFrontMaterial.ambient"},
        {"mat_diffuse", "_glesFrontMaterial.diffuse"},
        {"mat_specular", "_glesFrontMaterial.specular"},
        {"mat_shininess", "_glesFrontMaterial.shininess"},
        {"mat_emission", "_glesFrontMaterial.emission"},
    };
    for (const auto& name : kVectors)
        members.push_back({"float4", name[0], name[1]});
    static const char* const kLightMembers[][2] = {{"Diffuse", "darev_LightColor"},
                                                   {"Position", "darev_LightPosition"},
                                                   {"SpotDirection", "darev_SpotDirection"},
                                                   {"Atten", "darev_LightAtten"}};
    // The names live as long as the process: the table is built once.
    static std::vector<std::string> lightNames;
    // Filled on the first call only. Appending again would repeat the members, and growth could
    // move the strings whose c_str() pointers were already handed out.
    if (lightNames.empty())
        for (const auto& member : kLightMembers)
            for (int light = 0; light < 8; ++light)
            {
                // Stored in pairs, member name then builtin name: the first pair is light0Diffuse
                // and darev_LightColor0. All eight lights' Diffuse vectors come before the first
                // Position.
                lightNames.push_back("light" + std::to_string(light) + member[0]);
                lightNames.push_back(member[1] + std::to_string(light));
            }
    for (size_t i = 0; i < lightNames.size(); i += 2)
        members.push_back({"float4", lightNames[i].c_str(), lightNames[i + 1].c_str()});
    return members;
}

// Each member is a float4 of 16 bytes, so the alpha test reference follows the four colours at
// byte 64.
const char* const kFragmentUniformMembers[][2] = {
    {"textureEnvColor0", "_glesTextureEnvColor0"}, {"textureEnvColor1", "_glesTextureEnvColor1"},
    {"textureEnvColor2", "_glesTextureEnvColor2"}, {"textureEnvColor3", "_glesTextureEnvColor3"},
    {"alphaTestReference", "_glesAlphaTestReference"},
};

std::string Decimal(int value)
{
    return std::to_string(value);
}

// True when one of the word's three decoded sources is the texture. An operation code of 10 or
// more counts as not sampling, whatever its sources are.
bool CombinerSamples(uint32_t word)
{
    int operation = 0;
    int sources[3] = {};
    int operands[3] = {};
    int scale = 1;
    DecodeTextureCombinerWord(word, operation, sources, operands, scale, true);
    if (operation >= 10)
        return false;
    for (int source : sources)
        if (source == kCombinerSourceTexture)
            return true;
    return false;
}

// False only for a lit key with neither colour-material flag, whose colour comes from material
// uniforms alone. It must agree with the lighting text in AppendVertexPart, which names
// vertexColor when a flag is set.
bool NeedsVertexColor(const FixedFunctionState& key)
{
    return !((key.flags & kFFLightingOn) != 0 &&
             (key.flags & (kFFColorMaterialAmbientDiffuse | kFFColorMaterialEmission)) == 0);
}

// Gives the loops over stages one shared upper bound, even if the key carries a larger count.
int StageCount(const FixedFunctionState& key)
{
    return key.stageCount < kFFMaxStages ? key.stageCount : kFFMaxStages;
}

// The texture-coordinate member of the vertex output and the fragment input. A cube stage
// is float3 whatever its generation mode: its vertex statement writes three components, and
// a float4 member would not take them (object-linear generation on a cube stage would not
// compile), as the OpenGL ES text treats such a stage as a cube stage too.
std::string TexCoordMember(const FixedFunctionState& key, int stage)
{
    // Object-linear coordinates keep w because the fragment part divides by it. The other non-cube
    // modes are finished in the vertex part and need two components.
    const char* type = key.IsCubeStage(stage)                              ? "\tfloat3 texcoord"
                       : key.texGenModes[stage] == kFFTexGenObjectLinear ? "\tfloat4 texcoord"
                                                                           : "\tfloat2 texcoord";
    return type + Decimal(stage) + ";\n";
}

void AppendVertexPart(std::string& out, const FixedFunctionState& key)
{
    const bool lighting = (key.flags & kFFLightingOn) != 0;
    const bool vertexColor = NeedsVertexColor(key);
    const bool hasNormals = (key.flags & kFFHasNormals) != 0;
    const int stages = StageCount(key);

    out += "struct ffpMtlVProgInput\n{\n\tfloat4\tpos [[attribute(0)]];\n";
    // Attribute numbers are handed out without gaps, so they depend on the key: with colour and
    // normal present the first sampled stage is attribute 3, with neither it is attribute 1. The
    // vertex layout used with the shader has to count the same way.
    int attribute = 1;
    if (vertexColor && (key.flags & kFFNoVertexColor) == 0)
        out += "\tfloat4 color [[attribute(" + Decimal(attribute++) + ")]];\n";
    if (hasNormals)
        out += "\tfloat3 normal [[attribute(" + Decimal(attribute++) + ")]];\n";
    for (int j = 0; j < stages; ++j)
        if (StageSamplesTexture(key, j))
            out += "\tfloat3 texcoord" + Decimal(j) + " [[attribute(" + Decimal(attribute++) + ")]];\n";
    out += "};\n";

    // The fragment input declares the colour, coordinate and fog members under the same
    // conditions; a change to one structure needs the same change in the other.
    out += "struct ffpMtlVProgOutput\n{\n\tfloat4\tscreen_pos [[position]];\n\tfloat4\tv_color;\n";
    for (int j = 0; j < stages; ++j)
        if (StageSamplesTexture(key, j))
            out += TexCoordMember(key, j);
    if (key.GetShaderFogMode() > 0)
        out += "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    out += "\tfloat\tpoint_sz [[point_size]];\n};\n\n";

    out += "struct LightSourceParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tposition;\n\tfloat4\tatten;\n"
           "\tfloat3\tspotDirection;\n};\n"
           "struct MaterialParameters\n{\n\tfloat4\tdiffuse;\n\tfloat4\tspecular;\n\tfloat\tshininess;\n};\n\n";

    // The helper functions are written for each lit key, even one whose lack of lights or normals
    // means nothing calls them.
    if (lighting)
    {
        out += "float3 direction(float4 from, float4 to);\n"
               "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
               "MaterialParameters mat);\n"
               "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat);\n"
               "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
               "MaterialParameters mat);\n"
               "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
               "MaterialParameters mat);\n";
        // Cross-multiplying by w handles both kinds of light position without a division. With w =
        // 1 on both sides the result is to - from; with a light w of 0 it is the light's xyz times
        // from.w, a pure direction.
        out += "float3 direction(float4 from, float4 to)\n{\n\treturn (to.xyz * from.w - from.xyz * to.w);\n}\n\n";
        out += "float3 computeLighting(LightSourceParameters light, float3 dirToLight, float3 eyeNormal, "
               "MaterialParameters mat)\n{\n\tfloat NdotL = max(dot(eyeNormal, dirToLight), 0.0);\n"
               "\tfloat3 color = NdotL * mat.diffuse.rgb * light.diffuse.rgb;\n";
        // The half vector takes the viewer to lie along +z for all vertices, so no eye position is
        // needed. The NdotL test keeps highlights off surfaces turned away from the light.
        if ((key.flags & kFFSpecular) != 0)
            out += "\tif (NdotL > 0.0)\n\t{\n\t\tfloat3 h = normalize(dirToLight + float3(0.0, 0.0, 1.0));\n"
                   "\t\tfloat HdotN = max(dot(eyeNormal, h), 0.0);\n"
                   "\t\tcolor += pow(HdotN, mat.shininess) * mat.specular.rgb * light.diffuse.rgb;\n    }\n";
        out += "\treturn color;\n}\n\n";
        // The position's xyz is used directly as the direction to the light, without normalising
        // or attenuation, so it must arrive at unit length.
        out += "float3 computeDirLight(LightSourceParameters light, float3 eyeNormal, MaterialParameters mat)\n{\n"
               "    float3 dirToLight = light.position.xyz;\n"
               "    return clamp(computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n\n";
        // Shared by point and spot lights. The squared distance is taken before the direction is
        // scaled to unit length, since attenuation needs it: with atten.z = 0.25 at distance 2,
        // distSqr is 4 and att is 1 / (1 + 1) = 0.5.
        const char* pointBody = "    float3 dirToLight = direction(eyePosition, light.position);\n"
                                "    float distSqr = dot(dirToLight, dirToLight);\n"
                                "    float att = 1.0 / (1.0 + light.atten.z * distSqr);\n"
                                "    dirToLight *= rsqrt(distSqr);\n";
        out += "float3 computePointLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
               "MaterialParameters mat)\n{\n";
        out += pointBody;
        out += "    return clamp(att * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n\n";
        out += "float3 computeSpotLight(LightSourceParameters light, float4 eyePosition, float3 eyeNormal, "
               "MaterialParameters mat)\n{\n";
        out += pointBody;
        // rho is the cosine between the direction to the light and spotDirection, which must
        // therefore point back towards the light. The cone fades linearly in that cosine: with
        // atten.x = 0.5 and atten.y = 4, a rho of 0.5 gives 0, 0.625 gives 0.5, and 0.75 or more
        // gives full strength.
        out += "    float rho = max(dot(dirToLight, light.spotDirection), 0.0);\n"
               "    float spotAtt = (rho - light.atten.x) * light.atten.y;\n"
               "    spotAtt = clamp(spotAtt, 0.0, 1.0);\n"
               "    return clamp(att * spotAtt * computeLighting(light, dirToLight, eyeNormal, mat), 0.0, 1.0);\n}\n";
    }

    out += "struct ffpMtlVProgUniform\n{\n";
    // All members are declared whatever the key uses, so one parameter list with fixed offsets
    // serves each generated vertex program.
    for (const UniformMember& member : VertexUniformMembers())
        out += std::string("\t") + member.type + "\t" + member.name + ";\n";
    out += "};\n";

    out += "vertex ffpMtlVProgOutput ffpMtlVProgMain(ffpMtlVProgInput mtl_i [[stage_in]], constant "
           "ffpMtlVProgUniform& mtl_u [[buffer(0)]])\n{\n\tffpMtlVProgOutput mtl_o;\n"
           "\tmtl_o.screen_pos = mtl_u.mvp * mtl_i.pos;\n\tmtl_o.point_sz = 1.0f;\n";
    // Reflection, sphere-map, point-light and spot-light statements below name eyePosition, so
    // NeedsEyePosition must hold for any key that reaches them, or the source will not compile.
    if (key.NeedsEyePosition())
        out += "    float4 eyePosition  = mtl_u.mv * mtl_i.pos;\n";
    for (int k = 0; k < stages; ++k)
    {
        if (!StageSamplesTexture(key, k))
            continue;
        const std::string s = Decimal(k);
        const uint32_t mode = key.texGenModes[k];
        // The order settles overlaps: a cube stage comes first, then sphere map and object-linear
        // by mode, then a texture matrix; otherwise the mesh coordinate passes through. In the
        // sphere-map text a reflection of (0, 0, 1) becomes (0, 0, 2), m is 1 / (2 * 2) = 0.25,
        // and the lookup lands on the centre, (0.5, 0.5), before the texture matrix.
        if (key.IsCubeStage(k))
        {
            // A w of 0 drops the matrix's translation, as the coordinate is a direction.
            out += "\tmtl_o.texcoord" + s + " = (mtl_u.matrix_texture" + s + " * float4(mtl_i.texcoord" + s +
                   ", 0)).xyz;\n";
            // Uses the coordinate just written as the normal and overwrites it with the
            // reflection, so this statement must come after the matrix one.
            if (mode == kFFTexGenCubeReflect)
                out += "\tmtl_o.texcoord" + s + " = reflect(eyePosition.xyz * eyePosition.w, mtl_o.texcoord" + s +
                       ");\n";
        }
        else if (mode == kFFTexGenSphereMap)
            out += "{\n    float3 n = float3(mtl_u.mv_invt * float4(mtl_i.texcoord" + s + ", 0));\n"
                   "    float3 refl = reflect(normalize(eyePosition.xyz), normalize(n)) + float3(0,0,1);\n"
                   "    float m = 1.0 / (2.0 * sqrt(dot(refl, refl)));\n"
                   "    float2 texCoord = refl.xy * m + float2(0.5, 0.5);\n"
                   "    mtl_o.texcoord" + s + " = (mtl_u.matrix_texture" + s + " * float4(texCoord, 0, 0)).xy;\n}\n";
        else if (mode == kFFTexGenObjectLinear)
            out += "    mtl_o.texcoord" + s + " = mtl_u.matrix_texture" + s + " * float4(mtl_i.texcoord" + s + ", 1);\n";
        else if (key.HasTextureMatrix(k))
        {
            // Here w is 1, so a translation in the texture matrix does move the coordinate.
            out += "    float4 tmpTexCoord" + s + " = mtl_u.matrix_texture" + s + " * float4(mtl_i.texcoord" + s +
                   ", 1);\n";
            // This division happens once a vertex, unlike that of object-linear stages, which is
            // left to the fragment part.
            out += key.IsProjected(k) ? "    mtl_o.texcoord" + s + " = tmpTexCoord" + s + ".xy / tmpTexCoord" + s + ".w;\n"
                                      : "    mtl_o.texcoord" + s + " = tmpTexCoord" + s + ".xy;\n";
        }
        else
            out += "\tmtl_o.texcoord" + s + " = mtl_i.texcoord" + s + ".xy;\n";
    }
    if (vertexColor)
        out += (key.flags & kFFNoVertexColor) != 0 ? "\tfloat4 vertexColor = mtl_u.ff_color;\n"
                                                   : "\tfloat4 vertexColor = mtl_i.color;\n";
    if (lighting)
    {
        const bool emission = (key.flags & kFFColorMaterialEmission) != 0;
        const bool ambientDiffuse = (key.flags & kFFColorMaterialAmbientDiffuse) != 0;
        // A colour-material flag puts the vertex colour in place of the material's emission, or of
        // its ambient and diffuse together; the remaining terms stay uniforms.
        const std::string e = emission ? "vertexColor" : "mtl_u.mat_emission";
        const std::string m = ambientDiffuse ? "vertexColor" : "mtl_u.mat_ambient";
        const std::string d = ambientDiffuse ? "vertexColor" : "mtl_u.mat_diffuse";
        out += "\tfloat3 color = " + e + ".rgb + " + m + ".rgb * mtl_u.lightmodel_ambient.rgb;\n";
        // Without lights or normals the colour stays at emission plus ambient, which was written
        // above.
        if (key.lightCount > 0 && hasNormals)
        {
            // The normal is transformed with w = 0 to leave out translation, then normalised
            // because the matrix may scale it.
            out += "\tMaterialParameters mat;\n\tmat.diffuse = " + d + ";\n\tmat.specular = mtl_u.mat_specular;\n"
                   "\tmat.shininess = mtl_u.mat_shininess.x;\n"
                   "\tfloat3 eyeNormal = normalize(mtl_u.normalMatrix * float4(mtl_i.normal, 0.0f)).xyz;\n";
            for (int k = 0; k < key.lightCount; ++k)
            {
                const std::string light = "light" + Decimal(k);
                out += "\tLightSourceParameters " + light + ";\n";
                out += "\t" + light + ".diffuse = mtl_u." + light + "Diffuse;\n";
                out += "\t" + light + ".position = mtl_u." + light + "Position;\n";
                out += "\t" + light + ".spotDirection = mtl_u." + light + "SpotDirection.xyz;\n";
                out += "\t" + light + ".atten = mtl_u." + light + "Atten;\n";
                const int type = k < 8 ? key.GetLightType(k) : 2;
                // The light's type is settled while the text is built, so the shader gets one
                // direct call a light and no branch on type.
                if (type == 0)
                    out += "\tcolor += computeSpotLight(" + light + ", eyePosition, eyeNormal, mat);\n";
                else if (type == kLightDirectional)
                    out += "\tcolor += computeDirLight(" + light + ", eyeNormal, mat);\n";
                else
                    out += "\tcolor += computePointLight(" + light + ", eyePosition, eyeNormal, mat);\n";
            }
        }
        // Lights add to rgb only; alpha is that of the diffuse source.
        out += "    float alpha = " + d + ".a;\n    mtl_o.v_color = float4(color, alpha);\n";
    }
    else
        out += "    mtl_o.v_color = vertexColor;\n";
    const int fogMode = key.GetShaderFogMode();
    // fogVar is the share of the fragment's own colour that remains: 1 is no fog, 0 is full fog. A
    // scaled depth of 2 gives exp2(-2) = 0.25 in mode 2, and in mode 3, which squares it, exp2(-4)
    // = 0.0625. Mode 1 is linear: fogParams.z = -0.01 and fogParams.w = 1.5 give 0.5 at depth 100.
    if (fogMode == 3)
        out += "\tfloat _patchFog = mtl_u.fogParams.x * mtl_o.screen_pos.z;\n\t_patchFog = _patchFog * _patchFog;\n"
               "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
    else if (fogMode == 2)
        out += "\tfloat _patchFog = mtl_u.fogParams.y * mtl_o.screen_pos.z;\n"
               "\tmtl_o.fogVar = float4(clamp (exp2(-_patchFog), 0.0, 1.0));\n";
    else if (fogMode == 1)
        out += "\tmtl_o.fogVar = float4(clamp (mtl_u.fogParams.z * mtl_o.screen_pos.z + mtl_u.fogParams.w, 0.0, "
               "1.0));\n";
    // Setting fogVar.a to 1 before the second statement makes fogColorPreMul.a zero, so the
    // fragment part's multiply and add leave alpha unchanged.
    if (fogMode > 0)
        out += "\tmtl_o.fogVar.a = 1.0;\n\tmtl_o.fogColorPreMul = mtl_u.fogColor * (float4(1.0)-mtl_o.fogVar);\n";
    out += "\treturn mtl_o;\n};\n";
}

// Returns the comparison under which a fragment is discarded, the opposite of the passing test:
// code 2 gives " >= ", so a fragment survives only with alpha below the reference. Null means no
// comparison is written; the caller deals with code 1 itself.
const char* FailingComparison(int alphaFunc)
{
    switch (alphaFunc)
    {
    case 2: return " >= ";
    case 3: return " != ";
    case 4: return " > ";
    case 5: return " <= ";
    case 6: return " == ";
    case 7: return " < ";
    default: return nullptr;
    }
}

void AppendFragmentPart(std::string& out, const FixedFunctionState& key)
{
    const int stages = StageCount(key);
    out += "struct ffpMtlFShaderInput\n{\n\tfloat4 v_color;\n";
    for (int j = 0; j < stages; ++j)
        if (StageSamplesTexture(key, j))
            out += TexCoordMember(key, j);
    if (key.GetShaderFogMode() > 0)
        out += "    float4 fogColorPreMul;\n    float4 fogVar;\n";
    out += "};\n";
    out += "struct ffpMtlFShaderOutput\n{\n\tfloat4 fragData0 [[color(0)]];\n};\n";
    out += "struct ffpMtlFShaderUniform\n{\n";
    for (const auto& member : kFragmentUniformMembers)
        out += std::string("\tfloat4\t") + member[0] + ";\n";
    out += "};\n";
    out += "fragment ffpMtlFShaderOutput ffpMtlFShaderMain(\n\tffpMtlFShaderInput mtl_i [[stage_in]],\n";
    // Declared for each stage, sampled or not, so a texture or sampler index is always the stage
    // number.
    for (int i = 0; i < stages; ++i)
    {
        const std::string s = Decimal(i);
        out += std::string("\t") + (key.IsCubeStage(i) ? "texturecube<float>" : "texture2d<float>") + " tex" + s +
               " [[texture(" + s + ")]], sampler smp" + s + " [[sampler(" + s + ")]],\n";
    }
    // color starts as the vertex colour, which is therefore the result when the key has no stages.
    out += "\tconstant ffpMtlFShaderUniform& mtl_u [[buffer(0)]]\n)\n{\n\tffpMtlFShaderOutput mtl_o;\n"
           "    float4 color = mtl_i.v_color;\n";
    for (int i = 0; i < stages; ++i)
    {
        const std::string s = Decimal(i);
        // Each stage gets its own block so that texture and prev can be declared again; color lies
        // outside and carries the result from stage to stage.
        out += "    {\n        /* Combiner " + s + " */\n";
        if (StageSamplesTexture(key, i))
        {
            const bool cube = key.IsCubeStage(i);
            // Dividing for each fragment keeps the projection right across a triangle, since the
            // quotient does not vary linearly between vertices. It relies on TexCoordMember giving
            // this mode a float4.
            const bool projected = !cube && key.texGenModes[i] == kFFTexGenObjectLinear;
            if (projected)
                out += "\tfloat2 texCoord" + s + " = mtl_i.texcoord" + s + ".xy / mtl_i.texcoord" + s + ".w;\n";
            out += "\t\tfloat4 texture = tex" + s + ".sample(smp" + s + ", " + (projected ? "texCoord" : "mtl_i.texcoord") +
                   s + "." + (cube ? "xyz" : "xy") + ");\n";
        }
        // Stage 0 has no earlier result, so it starts from the vertex colour. The cast to void
        // keeps the Metal compiler from warning where the combiner does not read prev.
        out += std::string("\t\tfloat4 prev = ") + (i == 0 ? "mtl_i.v_color" : "color") + ";\n\t\t(void)prev;\n";
        AppendTextureCombinerStatements(out, key.colorCombiners[i], key.alphaCombiners[i], i, CombinerLanguage::Metal);
        out += "    }\n";
    }
    if (key.GetShaderFogMode() > 0)
        out += "\tcolor = color * mtl_i.fogVar + mtl_i.fogColorPreMul;\n";
    // Code 1 discards each fragment without looking at alpha. The test comes after the combiners
    // and fog, but fog keeps alpha, so it compares the combiners' result.
    if (key.alphaFunc == 1)
        out += "        discard_fragment();\n";
    else if (const char* comparison = FailingComparison(key.alphaFunc))
        out += std::string("    if(color.a") + comparison + "mtl_u.alphaTestReference.a)\n        discard_fragment();\n";
    out += "\tmtl_o.fragData0 = color;\n\treturn mtl_o;\n};\n";
}

const char* const kSourceHead = "#include <metal_stdlib>\nusing namespace metal;\n";
} // namespace

// A stage out of range answers false. A texture used by either the colour or the alpha combiner is
// enough, since one sample serves both.
bool StageSamplesTexture(const FixedFunctionState& key, int stage)
{
    if (stage < 0 || stage >= StageCount(key))
        return false;
    return CombinerSamples(key.colorCombiners[stage]) || CombinerSamples(key.alphaCombiners[stage]);
}

// The two entry points and their structures have different names, so both programs fit in one
// source. The single-program builders below repeat the head so that each text compiles by itself.
std::string BuildFixedFunctionSourceMetal(const FixedFunctionState& key)
{
    std::string out = kSourceHead;
    out += "\n\n/* Vertex Program */\n\n";
    AppendVertexPart(out, key);
    out += "\n\n/* Fragment Shader */\n\n";
    AppendFragmentPart(out, key);
    return out;
}

std::string BuildVertexProgramSourceMetal(const FixedFunctionState& key)
{
    std::string out = kSourceHead;
    AppendVertexPart(out, key);
    return out;
}

std::string BuildFragmentShaderSourceMetal(const FixedFunctionState& key)
{
    std::string out = kSourceHead;
    AppendFragmentPart(out, key);
    return out;
}

void BuildFixedFunctionParamsMetal(ProgramParamList& vertex, ProgramParamList& fragment)
{
    // The size must cover 12 * 64 + 41 * 16 = 1424 bytes, the full extent of the vertex members.
    const int vertexBuffer = vertex.AddConstantBuffer("ffpMtlVProgUniform", kFixedFunctionUniformBytesMetal, 0);
    int offset = 0;
    for (const UniformMember& member : VertexUniformMembers())
    {
        // Wrapped in std::string to compare the characters; comparing the two pointers would not
        // be reliable.
        const bool matrix = std::string(member.type) == "float4x4";
        if (matrix)
            vertex.AddMatrixParam(member.builtin, offset, kShaderParamFloat, 4, 4, vertexBuffer, nullptr);
        else
            vertex.AddVectorParam(member.builtin, offset, kShaderParamFloat, 4, vertexBuffer, nullptr);
        // A float4x4 takes 64 bytes and a float4 16, and with the matrices first no padding falls
        // between members, so a running sum matches the shader's layout.
        offset += matrix ? 64 : 16;
    }
    vertex.MakeReady();
    const int fragmentBuffer = fragment.AddConstantBuffer("ffpMtlFShaderUniform", kFixedFunctionUniformBytesMetal, 0);
    offset = 0;
    for (const auto& member : kFragmentUniformMembers)
    {
        fragment.AddVectorParam(member[1], offset, kShaderParamFloat, 4, fragmentBuffer, nullptr);
        offset += 16;
    }
    fragment.MakeReady();
}

namespace
{
// Filling both lists in the constructor means that nobody can obtain one before it is complete.
struct FixedFunctionParamsMetal
{
    ProgramParamList vertex;
    ProgramParamList fragment;
    FixedFunctionParamsMetal() { BuildFixedFunctionParamsMetal(vertex, fragment); }
};

const FixedFunctionParamsMetal& FixedFunctionParams()
{
    // Built on the first request and constant afterwards, so the references returned below can be
    // kept and shared by all keys.
    static const FixedFunctionParamsMetal params;
    return params;
}
} // namespace

const ProgramParamList& GetFixedFunctionVertexParamsMetal()
{
    return FixedFunctionParams().vertex;
}

const ProgramParamList& GetFixedFunctionFragmentParamsMetal()
{
    return FixedFunctionParams().fragment;
}
