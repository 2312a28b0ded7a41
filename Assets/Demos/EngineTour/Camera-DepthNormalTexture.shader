// The camera's depth-normals texture: view-space normals and linear depth of opaque objects.
Shader "Hidden/Camera-DepthNormalTexture" {
SubShader {
 Tags { "RenderType"="Opaque" }
 Pass {
  Fog { Mode Off }
  Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 xlv_NORMALDEPTH;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_NORMALDEPTH.xyz = normalize((glstate_matrix_modelview0 * vec4(_glesNormal, 0.0)).xyz);
  xlv_NORMALDEPTH.w = -((glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w);
}
#endif
#ifdef FRAGMENT
varying highp vec4 xlv_NORMALDEPTH;
void main ()
{
  // View normal in two channels (stereographic), linear depth 0..1 in the other two.
  highp vec3 n = normalize(xlv_NORMALDEPTH.xyz);
  highp vec2 enc = n.xy / (1.0 - n.z) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(clamp(xlv_NORMALDEPTH.w, 0.0, 0.999999) * vec2(1.0, 255.0));
  depth.x -= depth.y / 255.0;
  gl_FragData[0] = vec4(enc, depth);
}
#endif
"
}
SubProgram "gles3 " {
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec3 _glesNormal;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp vec4 _ProjectionParams;
varying highp vec4 xlv_NORMALDEPTH;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_NORMALDEPTH.xyz = normalize((glstate_matrix_modelview0 * vec4(_glesNormal, 0.0)).xyz);
  xlv_NORMALDEPTH.w = -((glstate_matrix_modelview0 * _glesVertex).z * _ProjectionParams.w);
}
#endif
#ifdef FRAGMENT
varying highp vec4 xlv_NORMALDEPTH;
void main ()
{
  // View normal in two channels (stereographic), linear depth 0..1 in the other two.
  highp vec3 n = normalize(xlv_NORMALDEPTH.xyz);
  highp vec2 enc = n.xy / (1.0 - n.z) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(clamp(xlv_NORMALDEPTH.w, 0.0, 0.999999) * vec2(1.0, 255.0));
  depth.x -= depth.y / 255.0;
  gl_FragData[0] = vec4(enc, depth);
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
