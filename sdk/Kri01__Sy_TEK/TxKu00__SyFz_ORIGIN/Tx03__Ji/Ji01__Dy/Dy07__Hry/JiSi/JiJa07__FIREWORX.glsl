// JiJa07__FIREWORX.
// Fireworks: bursts of sparks that rise, burst, fall under gravity and fade.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec3 colour = vec3(0.01, 0.01, 0.05) + vec3(0.02, 0.02, 0.06) * c.Uv.y;
  for (int b = 0; b < 4; ++b) {
    float period = 2.5 + float(b) * 0.4;
    float cycle = floor(c.T / period + float(b) * 0.37);
    float age = fract(c.T / period + float(b) * 0.37) * period;
    int seed = b * 131 + int(cycle) * 7;
    vec2 centre = vec2(JiHash1(seed) * 1.4 - 0.7, JiHash1(seed + 1) * 0.6 + 0.1);
    vec3 tint = JiHsv(JiHash1(seed + 2), 0.7, 1.0);
    float fade = clamp(1.0 - age / period, 0.0, 1.0);
    for (int s = 0; s < 18; ++s) {
      float angle = float(s) / 18.0 * JI_TAU + JiHash1(seed + s) * 0.3;
      float speed = 0.45 + 0.2 * JiHash1(seed + 40 + s);
      vec2 spark = centre + vec2(cos(angle), sin(angle)) * speed * age - vec2(0.0, 0.12 * age * age);
      colour += tint * fade * 0.0025 / (dot(c.P - spark, c.P - spark) + 0.0004);
    }
  }
  JiPut(c, colour);
}
