// The terrain demo's tree billboards: each quad's corners spread along the imposter camera's right
// and up vectors from the tree's foot, showing the prototype's picture from the imposter atlas
// where it is opaque; no fade from above, no offset.
Shader "Hidden/TerrainEngine/BillboardTree" {
Properties {
 _MainTex ("Base (RGB) Alpha (A)", 2D) = "white" {}
}
SubShader {
 Pass {
  Lighting Off Cull Off
  Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
attribute vec4 _glesMultiTexCoord0;
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  highp vec4 position = _glesVertex;
  position.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;
  gl_Position = (glstate_matrix_mvp * position);
  xlv_TEXCOORD0 = vec2 (_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  lowp vec4 colour = texture2D (_MainTex, xlv_TEXCOORD0);
  if (colour.w < 0.5)
    discard;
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
attribute vec4 _glesMultiTexCoord1;
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 _TreeBillboardCameraRight;
uniform highp vec4 _TreeBillboardCameraUp;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  highp vec4 position = _glesVertex;
  position.xyz += _TreeBillboardCameraRight.xyz * _glesMultiTexCoord1.x + _TreeBillboardCameraUp.xyz * _glesMultiTexCoord1.y;
  gl_Position = (glstate_matrix_mvp * position);
  xlv_TEXCOORD0 = vec2 (_glesMultiTexCoord0.x, _glesMultiTexCoord0.y > 0.0 ? 1.0 : 0.0);
}
#endif
#ifdef FRAGMENT
uniform sampler2D _MainTex;
varying highp vec2 xlv_TEXCOORD0;
void main ()
{
  lowp vec4 colour = texture2D (_MainTex, xlv_TEXCOORD0);
  if (colour.w < 0.5)
    discard;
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
