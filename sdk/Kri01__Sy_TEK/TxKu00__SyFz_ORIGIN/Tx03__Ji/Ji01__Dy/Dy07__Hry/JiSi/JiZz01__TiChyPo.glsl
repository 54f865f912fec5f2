// JiZz01__TiChyPo.
// Generator: plasma from a sum of travelling sine waves.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P * 3.0;
  float t = c.T;
  float v = sin(p.x + t) + sin(0.7 * p.y - 1.3 * t) + sin(0.6 * (p.x + p.y) + 0.9 * t);
  v += sin(length(p + vec2(sin(0.5 * t), cos(0.3 * t)) * 2.0) * 1.5 - t);
  JiPut(c, JiPalette(v * 0.125 + 0.5, vec3(0.5), vec3(0.5), vec3(1.0, 1.0, 0.5), vec3(0.8, 0.9, 0.3)));
}
