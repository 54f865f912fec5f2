// JiYo04__WAIT_HEX.
// The placeholder every missing program falls back to: a pulsing hexagon
// outline on a quiet gradient. Kept the simplest of all.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float d = JiHexagon(c.P, 0.55 + 0.05 * sin(c.T * 3.0));
  vec3 colour = mix(vec3(0.08, 0.1, 0.16), vec3(0.16, 0.2, 0.3), c.Uv.y);
  JiPut(c, mix(colour, vec3(0.55, 0.75, 1.0), JiStroke(d, 0.03, c.Px)));
}
