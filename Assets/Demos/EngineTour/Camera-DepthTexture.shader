// The camera's depth texture: opaque objects' depth (and, where depth cannot be sampled, the
// same depth packedDepth into the colour).
Shader "Hidden/Camera-DepthTexture" {
SubShader {
 Tags { "RenderType"="Opaque" }
 Pass {
  Fog { Mode Off }
  Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_DEPTH;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_DEPTH = gl_Position.zw;
}
#endif
#ifdef FRAGMENT
varying highp vec2 xlv_DEPTH;
void main ()
{
  // Where depth cannot be sampled the colour holds it, packedDepth into four bytes.
  highp float depth = clamp(xlv_DEPTH.x / xlv_DEPTH.y * 0.5 + 0.5, 0.0, 0.999999);
  highp vec4 packedDepth = fract(depth * vec4(1.0, 255.0, 65025.0, 16581375.0));
  packedDepth -= packedDepth.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
  gl_FragData[0] = packedDepth;
}
#endif
"
}
SubProgram "gles3 " {
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
varying highp vec2 xlv_DEPTH;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_DEPTH = gl_Position.zw;
}
#endif
#ifdef FRAGMENT
varying highp vec2 xlv_DEPTH;
void main ()
{
  // Where depth cannot be sampled the colour holds it, packedDepth into four bytes.
  highp float depth = clamp(xlv_DEPTH.x / xlv_DEPTH.y * 0.5 + 0.5, 0.0, 0.999999);
  highp vec4 packedDepth = fract(depth * vec4(1.0, 255.0, 65025.0, 16581375.0));
  packedDepth -= packedDepth.yzww * vec4(1.0 / 255.0, 1.0 / 255.0, 1.0 / 255.0, 0.0);
  gl_FragData[0] = packedDepth;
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
