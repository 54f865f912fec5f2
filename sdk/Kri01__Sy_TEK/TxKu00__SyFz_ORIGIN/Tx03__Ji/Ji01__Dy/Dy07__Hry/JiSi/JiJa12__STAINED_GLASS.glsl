// JiJa12__STAINED_GLASS.
// Stained glass: Voronoi panes in jewel colours, lead between them, and a
// light that drifts behind the window.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P * 3.0;
  vec2 v = JiVoronoi(p);
  // The lead: distance to the border is approximated by the gap to the second nearest.
  vec2 f = fract(p);
  ivec2 cell = ivec2(floor(p));
  float first = 8.0, second = 8.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x) {
      vec2 d = vec2(x, y) + JiHash2(cell + ivec2(x, y)) - f;
      float dd = length(d);
      if (dd < first) {
        second = first;
        first = dd;
      } else if (dd < second) {
        second = dd;
      }
    }
  float lead = smoothstep(0.04, 0.09, second - first);
  vec3 glass = JiHsv(v.y, 0.75, 0.9);
  float light = 0.5 + 0.6 * exp(-2.0 * length(c.P - 0.6 * vec2(sin(c.T * 0.5), cos(c.T * 0.4))));
  JiPut(c, glass * light * lead + vec3(0.05) * (1.0 - lead));
}
