// JiJa34__RADAR.
// A radar screen: range rings, a sweeping beam and blips that glow when the
// beam passes and fade after.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P / 0.95;
  float r = length(p);
  float a = atan(p.y, p.x);
  float sweep = mod(c.T * 1.5, JI_TAU);
  float behind = mod(sweep - a, JI_TAU);
  vec3 colour = vec3(0.0, 0.06, 0.02);
  colour += vec3(0.1, 0.9, 0.3) * exp(-behind * 3.0) * 0.5 * step(r, 1.0);
  for (int ring = 1; ring <= 4; ++ring) colour += vec3(0.1, 0.6, 0.2) * JiStroke(r - float(ring) * 0.25, 0.004, c.Px * 1.5);
  colour += vec3(0.1, 0.5, 0.2) * (JiStroke(p.x, 0.002, c.Px) + JiStroke(p.y, 0.002, c.Px)) * step(r, 1.0);
  for (int i = 0; i < 7; ++i) {
    float ba = JiHash1(i) * JI_TAU, br = 0.2 + 0.75 * JiHash1(i + 50);
    vec2 blip = br * vec2(cos(ba), sin(ba));
    float age = mod(sweep - ba, JI_TAU);
    colour += vec3(0.6, 1.0, 0.6) * JiFill(length(p - blip) - 0.03, c.Px) * exp(-age * 0.8);
  }
  colour *= step(r, 1.02);
  JiPut(c, colour);
}
