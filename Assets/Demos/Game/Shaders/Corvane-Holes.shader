// The darkness of dark rooms: black over the whole view at "_Alpha", cleared within 0.1 view
// heights of each hole position (viewport coordinates, kept round by "_Aspect", with a soft edge
// of 0.02); a hole at (-1, -1) is an empty slot. The picture's own alpha is kept.
Shader "Corvane/Holes" {
Properties {
 _Alpha ("Darkness", Range(0,1)) = 0.8
 _Aspect ("Aspect", Float) = 1.7777778
}
SubShader {
 Tags { "Queue"="Overlay" "IgnoreProjector"="True" "RenderType"="Transparent" }
 Pass {
  Cull Off Lighting Off ZWrite Off ZTest Always Fog { Mode Off }
  Blend SrcAlpha OneMinusSrcAlpha
  ColorMask RGB
  Program "vp" {
SubProgram "gles " {
"!!GLES
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _ScreenParams;
uniform lowp float _Alpha;
uniform highp float _Aspect;
uniform highp vec4 _HolePosition0;
uniform highp vec4 _HolePosition1;
uniform highp vec4 _HolePosition2;
uniform highp vec4 _HolePosition3;
uniform highp vec4 _HolePosition4;
uniform highp vec4 _HolePosition5;
uniform highp vec4 _HolePosition6;
uniform highp vec4 _HolePosition7;
uniform highp vec4 _HolePosition8;
uniform highp vec4 _HolePosition9;
highp float darkness (highp vec4 hole, highp vec2 at)
{
  if (hole.x == -1.0 && hole.y == -1.0)
    return 1.0;
  highp vec2 offset = (at - hole.xy) * vec2(_Aspect, 1.0);
  return smoothstep (0.1, 0.12, length (offset));
}
void main ()
{
  highp vec2 at = gl_FragCoord.xy / _ScreenParams.xy;
  highp float dark = darkness (_HolePosition0, at);
  dark = min (dark, darkness (_HolePosition1, at));
  dark = min (dark, darkness (_HolePosition2, at));
  dark = min (dark, darkness (_HolePosition3, at));
  dark = min (dark, darkness (_HolePosition4, at));
  dark = min (dark, darkness (_HolePosition5, at));
  dark = min (dark, darkness (_HolePosition6, at));
  dark = min (dark, darkness (_HolePosition7, at));
  dark = min (dark, darkness (_HolePosition8, at));
  dark = min (dark, darkness (_HolePosition9, at));
  gl_FragData[0] = vec4 (0.0, 0.0, 0.0, _Alpha * dark);
}
#endif
"
}
SubProgram "gles3 " {
"!!GLES3
#ifdef VERTEX
attribute vec4 _glesVertex;
uniform highp mat4 glstate_matrix_mvp;
void main ()
{
  gl_Position = (glstate_matrix_mvp * _glesVertex);
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _ScreenParams;
uniform lowp float _Alpha;
uniform highp float _Aspect;
uniform highp vec4 _HolePosition0;
uniform highp vec4 _HolePosition1;
uniform highp vec4 _HolePosition2;
uniform highp vec4 _HolePosition3;
uniform highp vec4 _HolePosition4;
uniform highp vec4 _HolePosition5;
uniform highp vec4 _HolePosition6;
uniform highp vec4 _HolePosition7;
uniform highp vec4 _HolePosition8;
uniform highp vec4 _HolePosition9;
highp float darkness (highp vec4 hole, highp vec2 at)
{
  if (hole.x == -1.0 && hole.y == -1.0)
    return 1.0;
  highp vec2 offset = (at - hole.xy) * vec2(_Aspect, 1.0);
  return smoothstep (0.1, 0.12, length (offset));
}
void main ()
{
  highp vec2 at = gl_FragCoord.xy / _ScreenParams.xy;
  highp float dark = darkness (_HolePosition0, at);
  dark = min (dark, darkness (_HolePosition1, at));
  dark = min (dark, darkness (_HolePosition2, at));
  dark = min (dark, darkness (_HolePosition3, at));
  dark = min (dark, darkness (_HolePosition4, at));
  dark = min (dark, darkness (_HolePosition5, at));
  dark = min (dark, darkness (_HolePosition6, at));
  dark = min (dark, darkness (_HolePosition7, at));
  dark = min (dark, darkness (_HolePosition8, at));
  dark = min (dark, darkness (_HolePosition9, at));
  gl_FragData[0] = vec4 (0.0, 0.0, 0.0, _Alpha * dark);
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
