Shader "Mobile/VertexLit Programs" {
Properties {
 _MainTex ("Base (RGB)", 2D) = "white" { }
 _Emission ("Emission", Color) = (0,0,0,0)
}
SubShader {
 Tags { "RenderType"="Opaque" }
 LOD 80
 Pass {
  Name "FORWARD"
  Tags { "LightMode"="Vertex" }
  Program "vp" {
SubProgram "gles " {
Keywords { "LIGHTMAP_OFF" "DIRLIGHTMAP_OFF" }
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
uniform sampler2D _MainTex;
void main ()
{
  gl_FragData[0] = vec4(1.0);
}
#endif
"
}
SubProgram "gles " {
Keywords { "LIGHTMAP_ON" "DIRLIGHTMAP_OFF" }
Bind "vertex" Vertex
Bind "texcoord1" TexCoord1
Vector 4 [unity_LightmapST]
Matrix 0 [glstate_matrix_mvp]
"!!GLES
#ifdef VERTEX
void main () { }
#endif
"
}
SubProgram "glesdesktop " {
"!!GLES
void main () { }
"
}
SubProgram "gles3 " {
Keywords { "LIGHTMAP_OFF" }
ConstBuffer "$Globals" 32
Vector 16 [_Emission]
BindCB "$Globals" 0
SetTexture 0 [_MainTex] 2D 0
"!!GLES3
#ifdef VERTEX
void main () { }
#endif
"
}
}
  Program "fp" {
SubProgram "gles " {
Keywords { "LIGHTMAP_OFF" "DIRLIGHTMAP_OFF" }
"!!GLES"
}
SubProgram "gles3 " {
Keywords { "LIGHTMAP_OFF" }
SetTexture 0 [_MainTex] 2D 0
"!!GLES3"
}
}
 }
 UsePass "VertexLit/SHADOWCASTER"
}
Fallback Off
}
