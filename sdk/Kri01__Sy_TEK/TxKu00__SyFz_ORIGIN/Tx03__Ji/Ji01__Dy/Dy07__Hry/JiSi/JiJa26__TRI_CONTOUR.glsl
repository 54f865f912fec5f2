// JiJa26__TRI_CONTOUR.
// Contours of a rolling field over a triangular lattice.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P * 2.0;
  float field = JiFbm(p + vec2(c.T * 0.1, -c.T * 0.07), 3);
  float level = field * 10.0;
  float line = abs(fract(level) - 0.5);
  vec3 colour = mix(vec3(0.12, 0.2, 0.1), vec3(0.85, 0.75, 0.5), field);
  colour = mix(colour, vec3(0.25, 0.15, 0.05), smoothstep(0.38, 0.48, line));
  // The lattice: three families of lines at 60 degrees.
  vec2 q = p * 3.0;
  float a = abs(fract(q.y * 0.866) - 0.5);
  float b = abs(fract(dot(q, vec2(0.75, 0.433))) - 0.5);
  float d = abs(fract(dot(q, vec2(-0.75, 0.433))) - 0.5);
  float grid = max(max(smoothstep(0.47, 0.5, a), smoothstep(0.47, 0.5, b)), smoothstep(0.47, 0.5, d));
  JiPut(c, mix(colour, vec3(1.0), grid * 0.25));
}
