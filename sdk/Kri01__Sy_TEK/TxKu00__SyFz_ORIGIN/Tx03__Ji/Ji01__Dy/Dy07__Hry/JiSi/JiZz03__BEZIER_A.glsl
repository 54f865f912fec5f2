// JiZz03__BEZIER_A.
// Quadratic Bezier curves whose control points wander; the control polygon is
// shown faintly.
vec2 Quad(vec2 a, vec2 b, vec2 d, float t) { return mix(mix(a, b, t), mix(b, d, t), t); }
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec3 colour = vec3(0.97, 0.96, 0.92);
  for (int k = 0; k < 3; ++k) {
    float fk = float(k);
    vec2 a = vec2(-0.9, -0.6 + 0.6 * fk);
    vec2 d = vec2(0.9, 0.6 - 0.6 * fk);
    vec2 b = 0.9 * vec2(sin(c.T * 0.7 + fk * 2.1), cos(c.T * 0.9 + fk * 1.3));
    float curve = 1e3;
    vec2 prev = a;
    for (int i = 1; i <= 16; ++i) {
      vec2 next = Quad(a, b, d, float(i) / 16.0);
      curve = min(curve, JiSegment(c.P, prev, next));
      prev = next;
    }
    float hull = min(JiSegment(c.P, a, b), JiSegment(c.P, b, d));
    colour = mix(colour, vec3(0.75), JiStroke(hull, 0.004, c.Px));
    colour = mix(colour, JiRainbow(fk / 3.0 + 0.05), JiStroke(curve, 0.025, c.Px));
    colour = mix(colour, vec3(0.1), JiFill(JiCircle(c.P - b, 0.035), c.Px));
  }
  JiPut(c, colour);
}
