// JiJa00__FeWz.
// A turning colour wheel: hue around, saturation outward, with a brightness
// ring that breathes.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float r = length(c.P);
  float hue = atan(c.P.y, c.P.x) / JI_TAU + 0.5 + 0.1 * c.T;
  vec3 wheel = JiHsv(fract(hue), clamp(r / 0.9, 0.0, 1.0), 0.75 + 0.25 * sin(c.T * 2.0 - r * 6.0));
  vec3 colour = mix(vec3(0.12), wheel, JiFill(r - 0.9, c.Px));
  JiPut(c, mix(colour, vec3(1.0), JiStroke(r - 0.9, 0.01, c.Px)));
}
