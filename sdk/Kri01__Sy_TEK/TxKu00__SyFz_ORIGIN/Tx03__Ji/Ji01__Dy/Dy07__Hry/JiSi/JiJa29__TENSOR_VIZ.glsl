// JiJa29__TENSOR_VIZ.
// A tensor shown as a heat map: an 8 x 8 matrix whose entries change, with
// each entry's value as a bar in its square.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 grid = c.Uv * 8.0;
  ivec2 cell = ivec2(floor(grid));
  vec2 inside = fract(grid);
  float value = 0.5 + 0.5 * sin(c.T * (0.5 + JiHash(cell)) + float(cell.x) * 0.7 - float(cell.y) * 0.4);
  vec3 heat = mix(vec3(0.25, 0.0, 0.35), vec3(0.1, 0.55, 0.55), smoothstep(0.0, 0.5, value));
  heat = mix(heat, vec3(0.98, 0.9, 0.2), smoothstep(0.5, 1.0, value));
  float border = step(0.04, inside.x) * step(0.04, inside.y);
  float bar = step(inside.x, 0.88) * step(0.78, inside.x) * step(inside.y, value * 0.9 + 0.05) * step(0.05, inside.y);
  JiPut(c, mix(heat * border, vec3(1.0), bar * 0.7));
}
