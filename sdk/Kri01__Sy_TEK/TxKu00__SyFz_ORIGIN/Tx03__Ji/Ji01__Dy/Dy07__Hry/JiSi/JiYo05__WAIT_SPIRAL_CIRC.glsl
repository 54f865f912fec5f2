// JiYo05__WAIT_SPIRAL_CIRC.
// Waiting: a round spiral winding inward.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float r = length(c.P), a = atan(c.P.y, c.P.x);
  float arm = fract(r * 4.0 - a / JI_TAU + c.T * 0.6);
  float band = smoothstep(0.0, 0.08, arm) * smoothstep(0.55, 0.45, arm);
  vec3 colour = mix(vec3(0.04, 0.03, 0.08), JiHsv(0.75 - 0.3 * r, 0.7, 1.0), band * smoothstep(1.2, 0.2, r));
  JiPut(c, colour);
}
