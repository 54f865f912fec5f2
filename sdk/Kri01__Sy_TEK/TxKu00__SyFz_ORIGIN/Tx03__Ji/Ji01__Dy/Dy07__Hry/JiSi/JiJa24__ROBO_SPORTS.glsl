// JiJa24__ROBO_SPORTS: placeholder program (a checkerboard of the first and third colours).
void main() {
  ivec2 pixel;
  vec2 uv;
  if (!JiPixel(pixel, uv)) return;
  ivec2 cell = ivec2(floor(uv * 8.0 + vec2(Ji.Clock, 0.0)));
  bool odd = ((cell.x + cell.y) & 1) != 0;
  JiPut(pixel, odd ? JiColour(0u).rgb : JiColour(2u).rgb);
}
