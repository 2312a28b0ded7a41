// Looks every visible point up in a directional light's shadow map: the screen-space shadows.
// The first texture coordinate is the camera-space ray to the far plane.
Shader "Hidden/Internal-PrePassCollectShadows" {
Properties {
 _ShadowMapTexture ("", any) = "" {}
}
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
varying highp vec3 xlv_RAY;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_TEXCOORD0 = _glesVertex.xy;
  xlv_RAY = _glesMultiTexCoord0.xyz;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec3 xlv_RAY;
void main ()
{
  highp float depth = texture2D(_CameraDepthTexture, xlv_TEXCOORD0).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  highp vec4 view = vec4(xlv_RAY * linear01, 1.0);
  highp vec4 world = _CameraToWorld * view;
  highp vec4 coord = _World2Shadow * world;
  highp float stored = texture2D(_ShadowMapTexture, coord.xy).x;
  highp float lit = stored < coord.z ? _LightShadowData.x : 1.0;
  gl_FragData[0] = vec4(lit);
}
#endif
"
}
SubProgram "gles3 " {
"!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
out highp vec2 xlv_TEXCOORD0;
out highp vec3 xlv_RAY;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_TEXCOORD0 = _glesVertex.xy;
  xlv_RAY = _glesMultiTexCoord0.xyz;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp vec4 _LightShadowData;
in highp vec2 xlv_TEXCOORD0;
in highp vec3 xlv_RAY;
out lowp vec4 _glesFragColor;
void main ()
{
  highp float depth = texture(_CameraDepthTexture, xlv_TEXCOORD0).x;
  highp float linear01 = 1.0 / (_ZBufferParams.x * depth + _ZBufferParams.y);
  highp vec4 world = _CameraToWorld * vec4(xlv_RAY * linear01, 1.0);
  highp vec4 coord = _World2Shadow * world;
  highp float lit = mix(_LightShadowData.x, 1.0, texture(_ShadowMapTexture, coord.xyz));
  _glesFragColor = vec4(lit);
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
