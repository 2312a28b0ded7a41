// The widgets' shader inside 1 nested clipping panel. Each level's _ClipRange maps the vertex,
// in the panel's space (rotated by the level's sine and cosine in _ClipArgs .zw from the second
// level on), to -1..1 across the clip rectangle; the alpha fades over the soft edge, whose
// sharpness is _ClipArgs .xy.
Shader "Hidden/Unlit/Transparent Colored 1" {
Properties {
 _MainTex ("Base (RGB), Alpha (A)", 2D) = "white" {}
}
SubShader {
 Tags { "Queue"="Transparent" "IgnoreProjector"="True" "RenderType"="Transparent" }
 Pass {
  Cull Off Lighting Off ZWrite Off Fog { Mode Off }
  Blend SrcAlpha OneMinusSrcAlpha
  Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _ClipRange0;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_COLOR = _glesColor;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
  xlv_TEXCOORD1 = (_glesVertex.xy * _ClipRange0.zw) + _ClipRange0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _ClipArgs0;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
  lowp vec4 col = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
  highp vec2 f0 = (vec2 (1.0) - abs (xlv_TEXCOORD1)) * _ClipArgs0.xy;
  col.a = col.a * clamp (min (f0.x, f0.y), 0.0, 1.0);
  gl_FragData[0] = col;
}
#endif
"
}
SubProgram "gles3 " {
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _ClipRange0;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_COLOR = _glesColor;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
  xlv_TEXCOORD1 = (_glesVertex.xy * _ClipRange0.zw) + _ClipRange0.xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform highp vec4 _ClipArgs0;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
  lowp vec4 col = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
  highp vec2 f0 = (vec2 (1.0) - abs (xlv_TEXCOORD1)) * _ClipArgs0.xy;
  col.a = col.a * clamp (min (f0.x, f0.y), 0.0, 1.0);
  gl_FragData[0] = col;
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
