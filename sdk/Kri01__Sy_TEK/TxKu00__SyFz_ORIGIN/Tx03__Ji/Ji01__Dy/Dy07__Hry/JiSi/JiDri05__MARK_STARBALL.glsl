// JiDri05__MARK_STARBALL.
// Mark: a five-pointed star inside a ring, spinning.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = JiRot(c.T) * c.P;
  float star = JiStar(p, 0.62, 5, 0.45);
  float ring = abs(JiCircle(c.P, 0.8)) - 0.05;
  if (min(star, ring) > 0.0) return;
  JiPut(c, star < 0.0 ? vec3(1.0, 0.85, 0.2) : vec3(0.95, 0.95, 1.0));
}
