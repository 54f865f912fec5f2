// JiJa01__VxBroHu.
// The cell label: the label number large on the left, the cell's GPU time in
// milliseconds on the right, on a dark plate with a thin frame.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.Local;
  vec3 colour = vec3(0.05, 0.06, 0.1);
  colour = mix(colour, vec3(1.0, 0.9, 0.3), JiNumber(JiLabel(), 5u, false, (p - vec2(6.0, 14.0)) / 7.0));
  colour = mix(colour, vec3(0.5, 0.9, 1.0), JiDecimal(Ji.GpuMs, 2u, 2u, (p - vec2(154.0, 22.0)) / 4.0));
  vec2 edge = min(p, vec2(c.Size) - p);
  JiPut(c, mix(colour, vec3(0.4, 0.45, 0.6), step(min(edge.x, edge.y), 1.0)));
}
