// JiYo04__WAIT_HEX: placeholder program (a soft disc in the cell's centre).
void main() {
  ivec2 pixel;
  vec2 uv;
  if (!JiPixel(pixel, uv)) return;
  float d = smoothstep(0.35, 0.30, length(uv - 0.5));
  JiPut(pixel, mix(vec3(0.05), JiColour(uint(gl_WorkGroupID.x) & 3u).rgb, d));
}
