void main() {
    vec4 color = texture2D(picture, uv) * tint;
    gl_FragColor = vec4(vec3(dot(color.rgb, vec3(0.299, 0.587, 0.114))), color.a);
}
