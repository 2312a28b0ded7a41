// The primitives demo's "Diffuse": the scene's ambient plus one directional light by the angle
// it makes with the surface, no texture.
Shader "Diffuse" {
SubShader {
 Tags { "RenderType"="Opaque" }
 Pass {
  Tags { "LIGHTMODE"="FORWARDBASE" }
  Program "vp" {
   SubProgram "gles3 " { "!!GLES3
#version 300 es
#ifdef VERTEX
in vec4 _glesVertex;
in vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
out mediump vec3 xlv_NORMAL;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_NORMAL = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 glstate_lightmodel_ambient;
in mediump vec3 xlv_NORMAL;
out lowp vec4 _glesFragColor;
void main ()
{
  mediump float lit = max(0.0, dot(normalize(xlv_NORMAL), _WorldSpaceLightPos0.xyz));
  _glesFragColor = vec4(2.0 * (glstate_lightmodel_ambient.rgb + _LightColor0.rgb * lit), 1.0);
}
#endif
" }
   SubProgram "gles " { "!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
varying mediump vec3 xlv_NORMAL;
void main ()
{
  gl_Position = glstate_matrix_mvp * _glesVertex;
  xlv_NORMAL = (_Object2World * vec4(_glesNormal, 0.0)).xyz;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform lowp vec4 glstate_lightmodel_ambient;
varying mediump vec3 xlv_NORMAL;
void main ()
{
  mediump float lit = max(0.0, dot(normalize(xlv_NORMAL), _WorldSpaceLightPos0.xyz));
  gl_FragData[0] = vec4(2.0 * (glstate_lightmodel_ambient.rgb + _LightColor0.rgb * lit), 1.0);
}
#endif
" }
  }
  Program "fp" { SubProgram "gles3 " { "!!GLES3" } SubProgram "gles " { "!!GLES" } }
 }
}
Fallback Off
}
