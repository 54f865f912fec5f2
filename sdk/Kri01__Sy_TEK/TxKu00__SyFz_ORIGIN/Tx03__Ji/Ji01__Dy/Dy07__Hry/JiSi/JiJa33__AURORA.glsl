// JiJa33__AURORA.
// Aurora: green and violet curtains folding slowly over a night sky.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P;
  vec3 colour = mix(vec3(0.0, 0.02, 0.06), vec3(0.02, 0.05, 0.12), c.Uv.y);
  ivec2 star = ivec2(floor(c.Local / 2.0));
  colour += vec3(0.8) * step(0.997, JiHash(star));
  for (int i = 0; i < 3; ++i) {
    float fi = float(i);
    float x = p.x * (1.2 + 0.3 * fi) + fi * 2.0;
    float curtain_y = 0.1 + 0.25 * sin(x * 1.3 + c.T * 0.3 + fi) + 0.1 * JiFbm(vec2(x * 2.0, c.T * 0.1), 3);
    float above = p.y - curtain_y;
    float glow = exp(-max(above, 0.0) * 4.0) * smoothstep(-0.05, 0.05, above);
    float rays = 0.5 + 0.5 * JiNoise(vec2(x * 25.0, c.T * 0.5));
    vec3 tint = mix(vec3(0.1, 1.0, 0.5), vec3(0.6, 0.3, 1.0), clamp(above * 1.5, 0.0, 1.0));
    colour += tint * glow * rays * (0.6 - 0.15 * fi);
  }
  colour = mix(colour, vec3(0.01, 0.02, 0.03), JiFill(p.y + 0.7 - 0.05 * sin(p.x * 6.0), c.Px));
  JiPut(c, colour);
}
