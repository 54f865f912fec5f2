// JiJa27__SDF_EVAL.
// A signed distance field made visible: bands outside in orange, inside in
// blue, the zero line in white, over a shape that morphs.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P;
  float m = 0.5 + 0.5 * sin(c.T * 0.7);
  float d = mix(JiBox(JiRot(c.T * 0.3) * p, vec2(0.45, 0.3)) - 0.05, JiStar(p, 0.7, 5, 0.45), m);
  d = JiSmin(d, JiCircle(p - 0.55 * vec2(cos(c.T), sin(c.T)), 0.18), 0.1);
  vec3 colour = d > 0.0 ? vec3(0.9, 0.6, 0.3) : vec3(0.65, 0.85, 1.0);
  colour *= 1.0 - exp(-4.0 * abs(d));
  colour *= 0.8 + 0.2 * cos(90.0 * d);
  colour = mix(colour, vec3(1.0), JiStroke(d, 0.006, c.Px));
  JiPut(c, colour);
}
