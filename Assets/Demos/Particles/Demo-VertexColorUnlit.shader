// The particles demo's shader: the vertex colour alone, unlit, both faces.
Shader "Demo/Vertex Color Unlit" {
SubShader {
 Pass {
  Lighting Off
  Cull Off
  ColorMaterial AmbientAndDiffuse
 }
}
Fallback Off
}
