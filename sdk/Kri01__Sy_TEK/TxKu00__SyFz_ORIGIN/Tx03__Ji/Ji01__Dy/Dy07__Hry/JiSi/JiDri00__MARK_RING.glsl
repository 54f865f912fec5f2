// JiDri00__MARK_RING.
// Mark: a ring around the mouse, breathing. Only the ring's pixels are written.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float d = JiCircle(c.P, 0.7 + 0.05 * sin(c.T * 4.0));
  float ink = JiStroke(d, 0.07, c.Px);
  if (ink < 0.5) return;
  JiPut(c, mix(vec3(0.0), vec3(1.0, 0.95, 0.3), smoothstep(0.09, 0.03, abs(d))));
}
