// JiDri01__MARK_HEXBALL.
// Mark: a ball cut into a hexagon, shaded and turning.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = JiRot(c.T) * c.P;
  float d = max(JiHexagon(p, 0.6), JiCircle(c.P, 0.72));
  if (d > 0.0) return;
  float shade = 0.5 + 0.5 * dot(normalize(vec3(c.P, 0.6)), normalize(vec3(-0.5, 0.5, 0.7)));
  vec3 colour = vec3(0.2, 0.6, 1.0) * shade;
  JiPut(c, mix(colour, vec3(1.0), JiStroke(d, 0.04, c.Px)));
}
