// JiYo02__WAIT_RADIAL.
// Waiting: twelve spokes around the centre, the bright one turning.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float a = atan(c.P.y, c.P.x);
  float spoke = floor(mod(-a / JI_TAU * 12.0 + 0.5, 12.0));
  float lit = fract((spoke - c.T * 12.0) / 12.0);
  vec2 q = JiRot(-spoke * JI_TAU / 12.0) * vec2(c.P.x, -c.P.y);
  float d = JiSegment(q, vec2(0.35, 0.0), vec2(0.75, 0.0)) - 0.06;
  vec3 bg = vec3(0.06, 0.07, 0.1);
  JiPut(c, mix(bg, vec3(0.3, 0.7, 1.0) * (0.25 + 0.75 * lit), JiFill(d, c.Px)));
}
