// JiJa14__BLUE_MARBLE.
// Blue marble: veined stone, the veins bent by noise and slowly flowing.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P * 2.0;
  float warp = JiFbm(p * 1.5 + vec2(c.T * 0.05, 0.0), 5);
  float vein = abs(sin((p.x + p.y * 0.6) * 3.0 + warp * 7.0));
  vec3 stone = mix(vec3(0.05, 0.15, 0.45), vec3(0.6, 0.75, 0.95), smoothstep(0.0, 0.9, vein));
  stone = mix(stone, vec3(0.95), smoothstep(0.08, 0.0, vein) * 0.8);
  JiPut(c, stone * (0.85 + 0.15 * JiNoise(p * 20.0)));
}
