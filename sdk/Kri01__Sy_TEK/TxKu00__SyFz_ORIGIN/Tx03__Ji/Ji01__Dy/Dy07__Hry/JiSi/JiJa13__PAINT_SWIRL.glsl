// JiJa13__PAINT_SWIRL.
// Paint swirl: noise warped by noise, stirred by the clock.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P * 1.5;
  vec2 q = vec2(JiFbm(p + vec2(0.0, c.T * 0.1), 4), JiFbm(p + vec2(5.2, 1.3), 4));
  vec2 r = vec2(JiFbm(p + 4.0 * q + vec2(1.7, 9.2) + 0.15 * c.T, 4), JiFbm(p + 4.0 * q + vec2(8.3, 2.8), 4));
  float f = JiFbm(p + 4.0 * r, 3);
  vec3 colour = mix(vec3(0.1, 0.3, 0.6), vec3(0.95, 0.8, 0.3), clamp(f * f * 2.0, 0.0, 1.0));
  colour = mix(colour, vec3(0.8, 0.1, 0.3), clamp(length(q) - 0.6, 0.0, 1.0));
  colour = mix(colour, vec3(0.9), clamp(r.x * r.x, 0.0, 1.0) * 0.5);
  JiPut(c, colour);
}
