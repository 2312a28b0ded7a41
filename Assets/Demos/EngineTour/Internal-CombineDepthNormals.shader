// The light pre-pass path's depth-normals texture, from its depth and its normals buffer.
Shader "Hidden/Internal-CombineDepthNormals" {
SubShader {
 Pass {
  ZTest Always Cull Off ZWrite Off Fog { Mode Off }
  Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _WorldToCamera;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  highp float depth = texture2D(_CameraDepthTexture, xlv_TEXCOORD0).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  highp vec3 n = texture2D(_CameraNormalsTexture, xlv_TEXCOORD0).xyz * 2.0 - 1.0;
  n = normalize((_WorldToCamera * vec4(n, 0.0)).xyz);
  n.z = -n.z;
  highp vec2 enc = n.xy / (1.0 - n.z) / 1.7777 * 0.5 + 0.5;
  highp vec2 packedDepth = fract(clamp(linear01, 0.0, 0.999999) * vec2(1.0, 255.0));
  packedDepth.x -= packedDepth.y / 255.0;
  gl_FragData[0] = linear01 >= 0.99999 ? vec4(0.5, 0.5, 1.0, 1.0) : vec4(enc, packedDepth);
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
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _WorldToCamera;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  highp float depth = texture2D(_CameraDepthTexture, xlv_TEXCOORD0).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  highp vec3 n = texture2D(_CameraNormalsTexture, xlv_TEXCOORD0).xyz * 2.0 - 1.0;
  n = normalize((_WorldToCamera * vec4(n, 0.0)).xyz);
  n.z = -n.z;
  highp vec2 enc = n.xy / (1.0 - n.z) / 1.7777 * 0.5 + 0.5;
  highp vec2 packedDepth = fract(clamp(linear01, 0.0, 0.999999) * vec2(1.0, 255.0));
  packedDepth.x -= packedDepth.y / 255.0;
  gl_FragData[0] = linear01 >= 0.99999 ? vec4(0.5, 0.5, 1.0, 1.0) : vec4(enc, packedDepth);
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
