// JiJa15__RED_NEBULA.
// A red nebula: drifting clouds of gas with dark lanes and a few stars.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P * 1.8 + vec2(c.T * 0.03, 0.0);
  float gas = JiFbm(p + JiFbm(p * 2.0 + c.T * 0.05, 3), 5);
  float dust = JiFbm(p * 3.0 + vec2(3.1, 7.7), 3);
  vec3 colour = vec3(0.9, 0.15, 0.1) * pow(gas, 2.0) * 1.8 + vec3(0.5, 0.1, 0.5) * pow(gas, 4.0) * 2.0;
  colour *= smoothstep(0.25, 0.6, dust);
  ivec2 star = ivec2(floor(c.Local / 3.0));
  colour += vec3(1.0) * step(0.996, JiHash(star)) * (0.6 + 0.4 * sin(c.T * 3.0 + JiHash(star) * 50.0));
  JiPut(c, colour);
}
