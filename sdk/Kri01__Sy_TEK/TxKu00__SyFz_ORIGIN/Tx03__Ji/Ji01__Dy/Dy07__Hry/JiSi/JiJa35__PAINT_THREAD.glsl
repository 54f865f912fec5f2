// JiJa35__PAINT_THREAD: placeholder program (a frame around the cell's edge).
void main() {
  ivec2 pixel;
  vec2 uv;
  if (!JiPixel(pixel, uv)) return;
  vec2 e = min(uv, 1.0 - uv);
  float edge = step(min(e.x, e.y), 0.04);
  JiPut(pixel, mix(vec3(0.1, 0.1, 0.12), JiColour(0u).rgb, edge));
}
