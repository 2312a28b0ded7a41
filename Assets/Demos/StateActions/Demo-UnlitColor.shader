// The state-action demos' plain-colour shader: "_Color" alone, unlit, both faces.
Shader "Demo/Unlit Color" {
Properties {
 _Color ("Color", Color) = (1,1,1,1)
}
SubShader {
 Pass {
  Lighting Off
  Cull Off
  Color [_Color]
 }
}
Fallback Off
}
