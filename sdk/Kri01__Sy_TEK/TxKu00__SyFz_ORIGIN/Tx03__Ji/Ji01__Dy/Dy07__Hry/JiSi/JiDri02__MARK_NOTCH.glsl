// JiDri02__MARK_NOTCH.
// Mark: a ring with four notches, turning.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = JiRot(c.T * 1.5) * c.P;
  float a = atan(p.y, p.x);
  float gap = abs(fract(a / JI_TAU * 4.0) - 0.5);
  float d = abs(JiCircle(p, 0.65)) - 0.08;
  if (d > 0.0 || gap > 0.4) return;
  JiPut(c, vec3(1.0, 0.35, 0.2));
}
