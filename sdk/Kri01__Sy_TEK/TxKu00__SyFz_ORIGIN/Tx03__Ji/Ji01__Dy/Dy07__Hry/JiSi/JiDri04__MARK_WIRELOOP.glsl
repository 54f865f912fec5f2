// JiDri04__MARK_WIRELOOP: placeholder program (a diagonal sweep of the fourth colour).
void main() {
  ivec2 pixel;
  vec2 uv;
  if (!JiPixel(pixel, uv)) return;
  float s = fract(uv.x + uv.y - 0.25 * Ji.Clock);
  JiPut(pixel, JiColour(3u).rgb * s);
}
