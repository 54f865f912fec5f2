// JiJa25__FOURIER_XFORM.
// Fourier series: a chain of turning circles on the left draws a square
// wave, traced on the right.
vec2 Tip(float t, int terms, out float radius_sum) {
  vec2 p = vec2(-0.9, 0.0);
  radius_sum = 0.0;
  for (int k = 0; k < terms; ++k) {
    float n = float(2 * k + 1);
    float r = 0.45 / n;
    p += r * vec2(cos(n * t), sin(n * t));
    radius_sum += r;
  }
  return p;
}
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = vec2((c.Uv.x - 0.5) * 2.0 * c.Aspect, c.Uv.y * 2.0 - 1.0);
  vec3 colour = vec3(0.04, 0.05, 0.08);
  float t = c.T * 1.5;
  float sum;
  vec2 centre = vec2(-0.9, 0.0);
  for (int k = 0; k < 5; ++k) {
    float n = float(2 * k + 1);
    float r = 0.45 / n;
    colour += vec3(0.25, 0.35, 0.5) * JiStroke(length(p - centre) - r, 0.004, 2.0 * c.Px);
    centre += r * vec2(cos(n * t), sin(n * t));
  }
  vec2 tip = Tip(t, 5, sum);
  float start_x = -0.9 + sum + 0.1;
  float trace = 1e3;
  if (p.x > start_x) {
    float back = (p.x - start_x) * 3.0;
    vec2 then = Tip(t - back, 5, sum);
    trace = abs(p.y - then.y);
  }
  colour = mix(colour, vec3(1.0, 0.8, 0.2), JiStroke(trace, 0.01, 2.0 * c.Px));
  colour = mix(colour, vec3(0.6), JiStroke(JiSegment(p, tip, vec2(start_x, tip.y)), 0.002, 2.0 * c.Px));
  colour = mix(colour, vec3(1.0, 0.3, 0.2), JiFill(length(p - tip) - 0.025, 2.0 * c.Px));
  JiPut(c, colour);
}
