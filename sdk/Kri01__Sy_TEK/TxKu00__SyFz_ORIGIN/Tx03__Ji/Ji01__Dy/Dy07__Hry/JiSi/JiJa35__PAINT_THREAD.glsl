// JiJa35__PAINT_THREAD.
// Threads of paint: coloured strands that weave over and under each other.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P;
  vec3 colour = vec3(0.93, 0.9, 0.84);
  float best = -1.0;
  for (int i = 0; i < 9; ++i) {
    float fi = float(i);
    float y = (fi - 4.0) * 0.2 + 0.12 * sin(p.x * (2.0 + 0.3 * fi) + c.T * (0.6 + 0.1 * fi) + fi * 1.3);
    float d = abs(p.y - y);
    // Depth alternates along the thread, so strands cross over and under.
    float depth = sin(p.x * 3.0 + fi * 2.0 + c.T * 0.2);
    float cover = JiFill(d - 0.035, c.Px);
    if (cover > 0.0 && depth > best) {
      vec3 strand = JiHsv(fract(fi * 0.13 + 0.05), 0.7, 0.9) * (0.75 + 0.25 * (1.0 - d / 0.035));
      colour = mix(colour, strand, cover);
      best = depth;
    }
  }
  JiPut(c, colour);
}
