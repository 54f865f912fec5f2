// JiDri04__MARK_WIRELOOP.
// Mark: a wire loop tracing a turning Lissajous figure.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float d = 1e3;
  vec2 prev = 0.8 * vec2(sin(c.T), 0.0);
  for (int i = 1; i <= 40; ++i) {
    float s = float(i) / 40.0 * JI_TAU;
    vec2 next = 0.8 * vec2(sin(3.0 * s + c.T), sin(2.0 * s));
    d = min(d, JiSegment(c.P, prev, next));
    prev = next;
  }
  if (d > 0.05) return;
  JiPut(c, mix(vec3(0.9, 0.2, 0.9), vec3(1.0), smoothstep(0.05, 0.0, d)));
}
