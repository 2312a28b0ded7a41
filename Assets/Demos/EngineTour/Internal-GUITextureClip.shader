// GUI backgrounds and images: texture times vertex colour, its alpha cut by the GUI clip texture
// through _GUIClipTextureMatrix, so that nothing shows outside the current clip rectangle.
Shader "Hidden/Internal-GUITextureClip" {
Properties {
 _MainTex ("Texture", 2D) = "white" {}
}
SubShader {
 Pass {
  ZTest Always ZWrite Off Cull Off Fog { Mode Off } Blend SrcAlpha OneMinusSrcAlpha
  Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesColor;
attribute vec4 _glesMultiTexCoord0;
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
varying highp vec2 xlv_TEXCOORD1;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_COLOR = _glesColor;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
  xlv_TEXCOORD1 = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
  lowp vec4 col = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
  col.a = col.a * texture2D (_GUIClipTexture, xlv_TEXCOORD1).a;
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
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
varying highp vec2 xlv_TEXCOORD1;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
  xlv_COLOR = _glesColor;
  xlv_TEXCOORD0 = _glesMultiTexCoord0.xy;
  xlv_TEXCOORD1 = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * _glesVertex)).xy;
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
uniform sampler2D _GUIClipTexture;
varying lowp vec4 xlv_COLOR;
varying highp vec2 xlv_TEXCOORD0;
varying highp vec2 xlv_TEXCOORD1;
void main ()
{
  lowp vec4 col = texture2D (_MainTex, xlv_TEXCOORD0) * xlv_COLOR;
  col.a = col.a * texture2D (_GUIClipTexture, xlv_TEXCOORD1).a;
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
