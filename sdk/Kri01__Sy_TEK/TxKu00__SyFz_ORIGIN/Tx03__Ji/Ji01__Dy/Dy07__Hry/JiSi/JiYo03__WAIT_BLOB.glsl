// JiYo03__WAIT_BLOB: placeholder program (horizontal bands that scroll down).
void main() {
  ivec2 pixel;
  vec2 uv;
  if (!JiPixel(pixel, uv)) return;
  float band = step(0.5, fract(6.0 * uv.y - 0.5 * Ji.Clock));
  JiPut(pixel, mix(JiColour(1u).rgb, JiColour(3u).rgb * 0.3, band));
}
