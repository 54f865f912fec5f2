// JiYo06__WAIT_SPIRAL_SQR.
// Waiting: a square spiral, the same winding measured with square rings.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 q = JiRot(c.T * 0.4) * c.P;
  float r = max(abs(q.x), abs(q.y));
  float a = atan(q.y, q.x);
  float arm = fract(r * 5.0 - a / JI_TAU - c.T * 0.5);
  float band = step(0.5, arm);
  vec3 colour = mix(vec3(0.1, 0.08, 0.02), vec3(1.0, 0.75, 0.2), band * smoothstep(1.3, 0.1, r));
  JiPut(c, colour);
}
