// JiJa01__VxBroHu: placeholder program (concentric rings around the cell's centre).
void main() {
  ivec2 pixel;
  vec2 uv;
  if (!JiPixel(pixel, uv)) return;
  float r = length(uv - 0.5);
  float ring = 0.5 + 0.5 * sin(40.0 * r - 3.0 * Ji.Clock);
  JiPut(pixel, mix(JiColour(2u).rgb, JiColour(3u).rgb, ring));
}
