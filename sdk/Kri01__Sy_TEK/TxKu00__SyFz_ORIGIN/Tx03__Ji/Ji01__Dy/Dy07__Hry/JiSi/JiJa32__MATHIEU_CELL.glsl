// JiJa32__MATHIEU_CELL.
// Standing waves of an elliptic membrane (the modes Mathieu functions
// describe), the mode numbers changing slowly.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P * 1.1;
  // Elliptic coordinates about foci at +-0.6.
  float f = 0.6;
  float d1 = length(p - vec2(f, 0.0)), d2 = length(p + vec2(f, 0.0));
  float mu = acosh(max((d1 + d2) / (2.0 * f), 1.0));
  float nu = acos(clamp((d2 - d1) / (2.0 * f), -1.0, 1.0));
  float m = 2.0 + floor(mod(c.T * 0.2, 4.0));
  float wave = cos(m * nu) * sin(3.0 * mu * (1.0 + 0.15 * sin(c.T * 0.5))) * cos(c.T * 2.0);
  float boundary = (d1 + d2) / (2.0 * f) - cosh(1.1);
  vec3 colour = wave > 0.0 ? mix(vec3(0.05), vec3(1.0, 0.45, 0.1), wave) : mix(vec3(0.05), vec3(0.1, 0.5, 1.0), -wave);
  colour = mix(colour, vec3(0.02), step(0.0, boundary));
  colour = mix(colour, vec3(0.8), JiStroke(boundary, 0.02, c.Px * 1.5));
  JiPut(c, colour);
}
