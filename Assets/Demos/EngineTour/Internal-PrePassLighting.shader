// The pre-pass lighting: one light from the depth and normals buffers into the light buffer. Pass 0
// multiplies exp2(-light) into a low dynamic range buffer, pass 1 adds light for high dynamic range.
Shader "Hidden/Internal-PrePassLighting" {
Properties {
 _LightTexture0 ("", any) = "" {}
 _LightTextureB0 ("", 2D) = "" {}
 _ShadowMapTexture ("", any) = "" {}
}
SubShader {
 Pass {
  ZWrite Off Blend DstColor Zero Fog { Mode Off }
  Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_SCREEN = gl_Position;
  // The ray to the far plane through the vertex, in camera space looking down +z: quads bring
  // their corner's camera-space point, volumes make it from their own position (chosen before
  // dividing, as a quad's own depth is 0).
  highp vec3 ray = mix((glstate_matrix_modelview0 * _glesVertex).xyz, _glesMultiTexCoord0.xyz, _LightAsQuad) *
                   vec3(-1.0, -1.0, 1.0);
  xlv_RAY = ray * (_ProjectionParams.z / ray.z);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  highp float depth = texture2D(_CameraDepthTexture, uv).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  // The camera transform's space (forward +z), which _CameraToWorld takes to the world.
  highp vec3 view = xlv_RAY * linear01;
  highp vec3 world = (_CameraToWorld * vec4(view, 1.0)).xyz;
  highp vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
#ifdef DIRECTIONAL
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture2D(_ShadowMapTexture, uv).x;
#else
  highp vec3 offset = _LightPos.xyz - world;
  highp float distanceSq = dot(offset, offset);
  highp vec3 toLight = offset * inversesqrt(distanceSq);
  highp float attenuation = 1.0 / (1.0 + 25.0 * distanceSq * _LightPos.w);
#endif
  highp float diffuse = max(0.0, dot(toLight, normal)) * attenuation;
  highp vec4 light = vec4(_LightColor.rgb * diffuse, 0.0);
  // Light accumulates in the buffer as exp2(-light), multiplied in.
  gl_FragData[0] = exp2(-light);
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" }
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_SCREEN = gl_Position;
  // The ray to the far plane through the vertex, in camera space looking down +z: quads bring
  // their corner's camera-space point, volumes make it from their own position (chosen before
  // dividing, as a quad's own depth is 0).
  highp vec3 ray = mix((glstate_matrix_modelview0 * _glesVertex).xyz, _glesMultiTexCoord0.xyz, _LightAsQuad) *
                   vec3(-1.0, -1.0, 1.0);
  xlv_RAY = ray * (_ProjectionParams.z / ray.z);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  highp float depth = texture2D(_CameraDepthTexture, uv).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  // The camera transform's space (forward +z), which _CameraToWorld takes to the world.
  highp vec3 view = xlv_RAY * linear01;
  highp vec3 world = (_CameraToWorld * vec4(view, 1.0)).xyz;
  highp vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
#ifdef DIRECTIONAL
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture2D(_ShadowMapTexture, uv).x;
#else
  highp vec3 offset = _LightPos.xyz - world;
  highp float distanceSq = dot(offset, offset);
  highp vec3 toLight = offset * inversesqrt(distanceSq);
  highp float attenuation = 1.0 / (1.0 + 25.0 * distanceSq * _LightPos.w);
#endif
  highp float diffuse = max(0.0, dot(toLight, normal)) * attenuation;
  highp vec4 light = vec4(_LightColor.rgb * diffuse, 0.0);
  // Light accumulates in the buffer as exp2(-light), multiplied in.
  gl_FragData[0] = exp2(-light);
}
#endif
"
}
SubProgram "gles3 " {
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_SCREEN = gl_Position;
  // The ray to the far plane through the vertex, in camera space looking down +z: quads bring
  // their corner's camera-space point, volumes make it from their own position (chosen before
  // dividing, as a quad's own depth is 0).
  highp vec3 ray = mix((glstate_matrix_modelview0 * _glesVertex).xyz, _glesMultiTexCoord0.xyz, _LightAsQuad) *
                   vec3(-1.0, -1.0, 1.0);
  xlv_RAY = ray * (_ProjectionParams.z / ray.z);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  highp float depth = texture2D(_CameraDepthTexture, uv).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  // The camera transform's space (forward +z), which _CameraToWorld takes to the world.
  highp vec3 view = xlv_RAY * linear01;
  highp vec3 world = (_CameraToWorld * vec4(view, 1.0)).xyz;
  highp vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
#ifdef DIRECTIONAL
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture2D(_ShadowMapTexture, uv).x;
#else
  highp vec3 offset = _LightPos.xyz - world;
  highp float distanceSq = dot(offset, offset);
  highp vec3 toLight = offset * inversesqrt(distanceSq);
  highp float attenuation = 1.0 / (1.0 + 25.0 * distanceSq * _LightPos.w);
#endif
  highp float diffuse = max(0.0, dot(toLight, normal)) * attenuation;
  highp vec4 light = vec4(_LightColor.rgb * diffuse, 0.0);
  // Light accumulates in the buffer as exp2(-light), multiplied in.
  gl_FragData[0] = exp2(-light);
}
#endif
"
}
SubProgram "gles3 " {
Keywords { "DIRECTIONAL" }
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_SCREEN = gl_Position;
  // The ray to the far plane through the vertex, in camera space looking down +z: quads bring
  // their corner's camera-space point, volumes make it from their own position (chosen before
  // dividing, as a quad's own depth is 0).
  highp vec3 ray = mix((glstate_matrix_modelview0 * _glesVertex).xyz, _glesMultiTexCoord0.xyz, _LightAsQuad) *
                   vec3(-1.0, -1.0, 1.0);
  xlv_RAY = ray * (_ProjectionParams.z / ray.z);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  highp float depth = texture2D(_CameraDepthTexture, uv).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  // The camera transform's space (forward +z), which _CameraToWorld takes to the world.
  highp vec3 view = xlv_RAY * linear01;
  highp vec3 world = (_CameraToWorld * vec4(view, 1.0)).xyz;
  highp vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
#ifdef DIRECTIONAL
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture2D(_ShadowMapTexture, uv).x;
#else
  highp vec3 offset = _LightPos.xyz - world;
  highp float distanceSq = dot(offset, offset);
  highp vec3 toLight = offset * inversesqrt(distanceSq);
  highp float attenuation = 1.0 / (1.0 + 25.0 * distanceSq * _LightPos.w);
#endif
  highp float diffuse = max(0.0, dot(toLight, normal)) * attenuation;
  highp vec4 light = vec4(_LightColor.rgb * diffuse, 0.0);
  // Light accumulates in the buffer as exp2(-light), multiplied in.
  gl_FragData[0] = exp2(-light);
}
#endif
"
}
}
  Program "fp" {
SubProgram "gles " {
"!!GLES"
}
SubProgram "gles3 " {
"!!GLES3"
}
}
 }
 Pass {
  ZWrite Off Blend One One Fog { Mode Off }
  Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_SCREEN = gl_Position;
  // The ray to the far plane through the vertex, in camera space looking down +z: quads bring
  // their corner's camera-space point, volumes make it from their own position (chosen before
  // dividing, as a quad's own depth is 0).
  highp vec3 ray = mix((glstate_matrix_modelview0 * _glesVertex).xyz, _glesMultiTexCoord0.xyz, _LightAsQuad) *
                   vec3(-1.0, -1.0, 1.0);
  xlv_RAY = ray * (_ProjectionParams.z / ray.z);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  highp float depth = texture2D(_CameraDepthTexture, uv).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  // The camera transform's space (forward +z), which _CameraToWorld takes to the world.
  highp vec3 view = xlv_RAY * linear01;
  highp vec3 world = (_CameraToWorld * vec4(view, 1.0)).xyz;
  highp vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
#ifdef DIRECTIONAL
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture2D(_ShadowMapTexture, uv).x;
#else
  highp vec3 offset = _LightPos.xyz - world;
  highp float distanceSq = dot(offset, offset);
  highp vec3 toLight = offset * inversesqrt(distanceSq);
  highp float attenuation = 1.0 / (1.0 + 25.0 * distanceSq * _LightPos.w);
#endif
  highp float diffuse = max(0.0, dot(toLight, normal)) * attenuation;
  highp vec4 light = vec4(_LightColor.rgb * diffuse, 0.0);
  gl_FragData[0] = light;
}
#endif
"
}
SubProgram "gles " {
Keywords { "DIRECTIONAL" }
"!!GLES
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_SCREEN = gl_Position;
  // The ray to the far plane through the vertex, in camera space looking down +z: quads bring
  // their corner's camera-space point, volumes make it from their own position (chosen before
  // dividing, as a quad's own depth is 0).
  highp vec3 ray = mix((glstate_matrix_modelview0 * _glesVertex).xyz, _glesMultiTexCoord0.xyz, _LightAsQuad) *
                   vec3(-1.0, -1.0, 1.0);
  xlv_RAY = ray * (_ProjectionParams.z / ray.z);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  highp float depth = texture2D(_CameraDepthTexture, uv).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  // The camera transform's space (forward +z), which _CameraToWorld takes to the world.
  highp vec3 view = xlv_RAY * linear01;
  highp vec3 world = (_CameraToWorld * vec4(view, 1.0)).xyz;
  highp vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
#ifdef DIRECTIONAL
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture2D(_ShadowMapTexture, uv).x;
#else
  highp vec3 offset = _LightPos.xyz - world;
  highp float distanceSq = dot(offset, offset);
  highp vec3 toLight = offset * inversesqrt(distanceSq);
  highp float attenuation = 1.0 / (1.0 + 25.0 * distanceSq * _LightPos.w);
#endif
  highp float diffuse = max(0.0, dot(toLight, normal)) * attenuation;
  highp vec4 light = vec4(_LightColor.rgb * diffuse, 0.0);
  gl_FragData[0] = light;
}
#endif
"
}
SubProgram "gles3 " {
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_SCREEN = gl_Position;
  // The ray to the far plane through the vertex, in camera space looking down +z: quads bring
  // their corner's camera-space point, volumes make it from their own position (chosen before
  // dividing, as a quad's own depth is 0).
  highp vec3 ray = mix((glstate_matrix_modelview0 * _glesVertex).xyz, _glesMultiTexCoord0.xyz, _LightAsQuad) *
                   vec3(-1.0, -1.0, 1.0);
  xlv_RAY = ray * (_ProjectionParams.z / ray.z);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  highp float depth = texture2D(_CameraDepthTexture, uv).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  // The camera transform's space (forward +z), which _CameraToWorld takes to the world.
  highp vec3 view = xlv_RAY * linear01;
  highp vec3 world = (_CameraToWorld * vec4(view, 1.0)).xyz;
  highp vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
#ifdef DIRECTIONAL
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture2D(_ShadowMapTexture, uv).x;
#else
  highp vec3 offset = _LightPos.xyz - world;
  highp float distanceSq = dot(offset, offset);
  highp vec3 toLight = offset * inversesqrt(distanceSq);
  highp float attenuation = 1.0 / (1.0 + 25.0 * distanceSq * _LightPos.w);
#endif
  highp float diffuse = max(0.0, dot(toLight, normal)) * attenuation;
  highp vec4 light = vec4(_LightColor.rgb * diffuse, 0.0);
  gl_FragData[0] = light;
}
#endif
"
}
SubProgram "gles3 " {
Keywords { "DIRECTIONAL" }
"!!GLES3
#define DIRECTIONAL 1
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
uniform highp float _LightAsQuad;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_SCREEN = gl_Position;
  // The ray to the far plane through the vertex, in camera space looking down +z: quads bring
  // their corner's camera-space point, volumes make it from their own position (chosen before
  // dividing, as a quad's own depth is 0).
  highp vec3 ray = mix((glstate_matrix_modelview0 * _glesVertex).xyz, _glesMultiTexCoord0.xyz, _LightAsQuad) *
                   vec3(-1.0, -1.0, 1.0);
  xlv_RAY = ray * (_ProjectionParams.z / ray.z);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
varying highp vec4 xlv_SCREEN;
varying highp vec3 xlv_RAY;
void main ()
{
  highp vec2 uv = xlv_SCREEN.xy / xlv_SCREEN.w * 0.5 + 0.5;
  highp float depth = texture2D(_CameraDepthTexture, uv).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  // The camera transform's space (forward +z), which _CameraToWorld takes to the world.
  highp vec3 view = xlv_RAY * linear01;
  highp vec3 world = (_CameraToWorld * vec4(view, 1.0)).xyz;
  highp vec3 normal = normalize(texture2D(_CameraNormalsTexture, uv).xyz * 2.0 - 1.0);
#ifdef DIRECTIONAL
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture2D(_ShadowMapTexture, uv).x;
#else
  highp vec3 offset = _LightPos.xyz - world;
  highp float distanceSq = dot(offset, offset);
  highp vec3 toLight = offset * inversesqrt(distanceSq);
  highp float attenuation = 1.0 / (1.0 + 25.0 * distanceSq * _LightPos.w);
#endif
  highp float diffuse = max(0.0, dot(toLight, normal)) * attenuation;
  highp vec4 light = vec4(_LightColor.rgb * diffuse, 0.0);
  gl_FragData[0] = light;
}
#endif
"
}
}
  Program "fp" {
SubProgram "gles " {
"!!GLES"
}
SubProgram "gles3 " {
"!!GLES3"
}
}
 }
}
Fallback Off
}
