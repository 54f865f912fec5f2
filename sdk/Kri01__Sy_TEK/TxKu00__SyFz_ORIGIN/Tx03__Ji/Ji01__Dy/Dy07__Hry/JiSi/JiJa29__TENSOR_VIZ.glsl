// JiJa29__TENSOR_VIZ: placeholder program (a gradient from the push block's first colour to its second, drifting with the clock).
void main() {
  ivec2 pixel;
  vec2 uv;
  if (!JiPixel(pixel, uv)) return;
  float t = fract(uv.x + 0.1 * Ji.Clock);
  JiPut(pixel, mix(JiColour(0u).rgb, JiColour(1u).rgb, t) * (0.6 + 0.4 * uv.y));
}
