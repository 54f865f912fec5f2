// JiJa10__FIRE_SPINNER.
// A ring of fire spinning: noise in polar coordinates through a fire palette.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float r = length(c.P);
  float a = atan(c.P.y, c.P.x) + c.T * 2.0;
  vec2 q = vec2(cos(a), sin(a)) * 2.0;
  float n = JiFbm(q * 1.5 + vec2(0.0, -c.T * 1.5) + r * 3.0, 4);
  float ring = 1.0 - abs(r - 0.6) * 3.5;
  JiPut(c, JiFire(clamp(ring * (0.6 + n), 0.0, 1.0)));
}
