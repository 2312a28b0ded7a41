// A syntax error after the name: the shader falls back to the error shader with one warning.
Shader "Test/Broken" {
SubShader { Pass { Colour } }
}
