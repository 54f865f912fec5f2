// JiZz04__BEZIER_B.
// A cubic Bezier ribbon: a fan of cubic curves sharing moving end tangents.
vec2 Cubic(vec2 a, vec2 b, vec2 d, vec2 e, float t) {
  float s = 1.0 - t;
  return s * s * s * a + 3.0 * s * s * t * b + 3.0 * s * t * t * d + t * t * t * e;
}
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec3 colour = vec3(0.05, 0.05, 0.1);
  for (int k = 0; k < 5; ++k) {
    float fk = float(k) / 4.0;
    vec2 a = vec2(-0.95, -0.8 + 1.6 * fk);
    vec2 e = vec2(0.95, 0.8 - 1.6 * fk);
    vec2 b = vec2(-0.2, 1.2 * sin(c.T + fk * 3.0));
    vec2 d = vec2(0.2, -1.2 * cos(c.T * 0.8 + fk * 2.0));
    float curve = 1e3;
    vec2 prev = a;
    for (int i = 1; i <= 20; ++i) {
      vec2 next = Cubic(a, b, d, e, float(i) / 20.0);
      curve = min(curve, JiSegment(c.P, prev, next));
      prev = next;
    }
    colour += JiHsv(0.55 + 0.3 * fk, 0.8, 1.0) * (JiStroke(curve, 0.012, c.Px) + 0.25 * exp(-curve * 30.0));
  }
  JiPut(c, colour);
}
