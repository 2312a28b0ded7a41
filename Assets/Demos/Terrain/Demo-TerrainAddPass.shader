// The terrain demo's later splat passes: four more layers weighted by their control map, added.
Shader "Hidden/TerrainEngine/Splatmap/Lightmap-AddPass" {
Properties {
 _Control ("Control (RGBA)", 2D) = "red" {}
 _Splat3 ("Layer 3 (A)", 2D) = "white" {}
 _Splat2 ("Layer 2 (B)", 2D) = "white" {}
 _Splat1 ("Layer 1 (G)", 2D) = "white" {}
 _Splat0 ("Layer 0 (R)", 2D) = "white" {}
 _MainTex ("BaseMap (RGB)", 2D) = "white" {}
}
SubShader {
 Tags { "SplatCount"="4" }
 Pass {
  Lighting Off ZWrite Off Blend One One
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
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  lowp vec4 weights = texture2D (_Control, xlv_TEXCOORD0);
  lowp vec4 colour = weights.x * texture2D (_Splat0, xlv_TEXCOORD0) + weights.y * texture2D (_Splat1, xlv_TEXCOORD0)
    + weights.z * texture2D (_Splat2, xlv_TEXCOORD0) + weights.w * texture2D (_Splat3, xlv_TEXCOORD0);
  gl_FragData[0] = vec4 (colour.xyz, 1.0);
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
uniform sampler2D _Control;
uniform sampler2D _Splat0;
uniform sampler2D _Splat1;
uniform sampler2D _Splat2;
uniform sampler2D _Splat3;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  lowp vec4 weights = texture2D (_Control, xlv_TEXCOORD0);
  lowp vec4 colour = weights.x * texture2D (_Splat0, xlv_TEXCOORD0) + weights.y * texture2D (_Splat1, xlv_TEXCOORD0)
    + weights.z * texture2D (_Splat2, xlv_TEXCOORD0) + weights.w * texture2D (_Splat3, xlv_TEXCOORD0);
  gl_FragData[0] = vec4 (colour.xyz, 1.0);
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
