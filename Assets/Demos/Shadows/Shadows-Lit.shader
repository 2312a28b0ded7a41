Shader "Demo/Shadows Lit" {
SubShader {
 Tags { "RenderType"="Opaque" }
 Pass {
  Tags { "LIGHTMODE"="FORWARDBASE" }
  Program "vp" {
   SubProgram "gles3 " { Keywords { "SHADOWS_OFF" } "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
out lowp vec4 _glesFragColor;
void main ()
{
  _glesFragColor = vec4(2.0 * _LightColor0.rgb, 1.0);
}
#endif
" }
   SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" "SHADOWS_NATIVE" } "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Shadow;
out highp vec4 xlv_SHADOW;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_SHADOW = _World2Shadow * (_Object2World * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
uniform highp sampler2DShadow _ShadowMapTexture;
in highp vec4 xlv_SHADOW;
out lowp vec4 _glesFragColor;
void main ()
{
  _glesFragColor = vec4(2.0 * _LightColor0.rgb * texture(_ShadowMapTexture, xlv_SHADOW.xyz / xlv_SHADOW.w), 1.0);
}
#endif
" }
   SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
void main ()
{
  gl_FragData[0] = vec4(2.0 * _LightColor0.rgb, 1.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles3 " { "!!GLES3" } SubProgram "gles " { "!!GLES" } }
 }
 Pass {
  Tags { "LIGHTMODE"="SHADOWCASTER" }
  Cull Front
  Program "vp" {
   SubProgram "gles3 " { "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
out lowp vec4 _glesFragColor;
void main ()
{
  _glesFragColor = vec4(0.0);
}
#endif
" }
   SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
}
#endif
#ifdef FRAGMENT
void main ()
{
  gl_FragData[0] = vec4(0.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles3 " { "!!GLES3" } SubProgram "gles " { "!!GLES" } }
 }
}
Fallback Off
}
