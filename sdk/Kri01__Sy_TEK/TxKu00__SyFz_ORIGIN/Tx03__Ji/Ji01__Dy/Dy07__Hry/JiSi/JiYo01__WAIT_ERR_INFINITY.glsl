// JiYo01__WAIT_ERR_INFINITY.
// Waiting after an error: a red infinity sign with a bright spark running
// along it.
vec2 Lemniscate(float t) {
  float s = sin(t), d = 1.0 + s * s;
  return vec2(cos(t), s * cos(t)) / d * 0.85;
}
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float curve = 1e3, spark = 1e3;
  vec2 prev = Lemniscate(0.0);
  for (int i = 1; i <= 48; ++i) {
    vec2 next = Lemniscate(float(i) * JI_TAU / 48.0);
    curve = min(curve, JiSegment(c.P, prev, next));
    prev = next;
  }
  for (int k = 0; k < 6; ++k) spark = min(spark, length(c.P - Lemniscate(c.T * 2.0 - float(k) * 0.08)) + float(k) * 0.012);
  vec3 colour = vec3(0.08, 0.0, 0.01);
  colour = mix(colour, vec3(0.7, 0.05, 0.05), JiStroke(curve, 0.04, c.Px));
  colour += vec3(1.0, 0.6, 0.3) * JiFill(spark - 0.06, c.Px) + vec3(0.6, 0.1, 0.0) * exp(-spark * 12.0);
  JiPut(c, colour);
}
