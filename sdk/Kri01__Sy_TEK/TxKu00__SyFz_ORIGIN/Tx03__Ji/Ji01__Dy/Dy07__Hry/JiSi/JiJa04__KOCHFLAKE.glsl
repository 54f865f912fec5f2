// JiJa04__KOCHFLAKE.
// Koch snowflake: the plane is folded onto one edge and then onto the
// curve's own thirds; the depth steps up and down with time.
vec2 Dir(float a) { return vec2(sin(a), cos(a)); }
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = JiRot(c.T * 0.15) * c.P * 0.75;
  p.x = abs(p.x);
  p.y += tan(5.0 / 6.0 * JI_PI) * 0.5;
  vec2 n = Dir(5.0 / 6.0 * JI_PI);
  float d = dot(p - vec2(0.5, 0.0), n);
  p -= max(0.0, d) * n * 2.0;
  n = Dir(2.0 / 3.0 * JI_PI);
  p.x += 0.5;
  float scale = 1.0;
  int depth = 1 + int(mod(c.T * 0.5, 5.0));
  for (int i = 0; i < 5; ++i) {
    if (i >= depth) break;
    p *= 3.0;
    scale *= 3.0;
    p.x -= 1.5;
    p.x = abs(p.x);
    p.x -= 0.5;
    d = dot(p, n);
    p -= min(0.0, d) * n * 2.0;
  }
  float curve = length(p - vec2(clamp(p.x, -1.0, 1.0), 0.0)) / scale;
  float inside = step(0.0, p.y);
  vec3 colour = mix(vec3(0.05, 0.15, 0.35), vec3(0.75, 0.9, 1.0), inside);
  colour = mix(colour, vec3(1.0), JiStroke(curve, 0.003, c.Px));
  JiPut(c, colour * (0.8 + 0.2 * c.Uv.y));
}
