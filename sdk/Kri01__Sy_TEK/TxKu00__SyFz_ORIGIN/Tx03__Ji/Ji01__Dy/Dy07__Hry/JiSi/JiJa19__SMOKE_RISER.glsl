// JiJa19__SMOKE_RISER.
// Smoke rising from a point, widening and thinning as it climbs.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float height = c.Uv.y;
  vec2 p = vec2(c.P.x, c.P.y - c.T * 0.4);
  float sway = 0.15 * sin(c.P.y * 2.0 + c.T) * height;
  float width = 0.08 + 0.45 * height;
  float plume = exp(-pow((c.P.x - sway) / width, 2.0));
  float puff = JiFbm(p * vec2(2.0, 1.5) * 2.0, 5);
  float smoke = clamp(plume * puff * 1.8 - 0.2, 0.0, 1.0) * (1.0 - height * 0.6);
  vec3 back = mix(vec3(0.12, 0.1, 0.1), vec3(0.25, 0.22, 0.2), height);
  JiPut(c, mix(back, vec3(0.8, 0.8, 0.82), smoke));
}
