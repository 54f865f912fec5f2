// JiDri03__MARK_CROSSHAIR.
// Mark: a crosshair with a centre dot and a blinking outline.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 q = abs(c.P);
  float arm = min(JiBox(c.P, vec2(0.9, 0.025)), JiBox(c.P, vec2(0.025, 0.9)));
  arm = max(arm, 0.15 - max(q.x, q.y));
  float dot_d = JiCircle(c.P, 0.06);
  float d = min(arm, dot_d);
  if (d > 2.0 * c.Px) return;
  float outline = step(0.5, fract(c.T * 2.0));
  JiPut(c, d < 0.0 ? vec3(0.1, 1.0, 0.3) : vec3(outline * 0.2));
}
