// Blurs screen-space shadows over eight Poisson disc taps.
Shader "Hidden/Shadow-ScreenBlur" {
Properties {
 _MainTex ("Base", 2D) = "white" {}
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
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
}
#endif
#ifdef FRAGMENT
#define ROT(o) (o)
uniform sampler2D _MainTex;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  // Eight taps on a Poisson disc, averaged.
  highp vec2 uv = xlv_TEXCOORD0;
  lowp vec4 sum = texture2D(_MainTex, uv + ROT(_BlurOffsets0.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets1.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets2.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets3.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets4.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets5.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets6.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets7.xy));
  gl_FragData[0] = sum * 0.125;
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
#define ROT(o) (o)
uniform sampler2D _MainTex;
uniform highp vec4 _BlurOffsets0;
uniform highp vec4 _BlurOffsets1;
uniform highp vec4 _BlurOffsets2;
uniform highp vec4 _BlurOffsets3;
uniform highp vec4 _BlurOffsets4;
uniform highp vec4 _BlurOffsets5;
uniform highp vec4 _BlurOffsets6;
uniform highp vec4 _BlurOffsets7;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  // Eight taps on a Poisson disc, averaged.
  highp vec2 uv = xlv_TEXCOORD0;
  lowp vec4 sum = texture2D(_MainTex, uv + ROT(_BlurOffsets0.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets1.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets2.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets3.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets4.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets5.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets6.xy));
  sum += texture2D(_MainTex, uv + ROT(_BlurOffsets7.xy));
  gl_FragData[0] = sum * 0.125;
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
