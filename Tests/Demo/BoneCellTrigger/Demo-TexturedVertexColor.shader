// The cell-trigger check's shader: one fixed-function stage, the texture times the vertex colour, unlit.
Shader "Demo/Textured Vertex Color" {
Properties {
 _MainTex ("Base", 2D) = "white" {}
}
SubShader {
 Pass {
  Lighting Off
  ColorMaterial AmbientAndDiffuse
  SetTexture [_MainTex] { combine texture * primary }
 }
}
Fallback Off
}
