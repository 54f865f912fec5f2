// JiJa23__LOHILLZ.
// Low hills: flat-shaded ridges one behind another, sliding at their own
// speeds under a sunset.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P;
  vec3 colour = mix(vec3(0.98, 0.65, 0.4), vec3(0.35, 0.3, 0.6), c.Uv.y);
  colour = mix(colour, vec3(1.0, 0.9, 0.6), JiFill(JiCircle(p - vec2(-0.3, 0.25), 0.22), c.Px));
  for (int i = 0; i < 5; ++i) {
    float fi = float(i);
    float x = p.x * (1.0 + fi * 0.3) + c.T * 0.1 * (fi + 1.0) + fi * 3.7;
    // Straight segments between hashed heights: a low-polygon ridge.
    int k = int(floor(x));
    float h0 = JiHash1(k + i * 101), h1 = JiHash1(k + 1 + i * 101);
    float ridge = mix(h0, h1, fract(x)) * 0.35 + 0.15 - fi * 0.22;
    vec3 shade = mix(vec3(0.45, 0.3, 0.45), vec3(0.08, 0.12, 0.15), fi / 4.0);
    colour = mix(colour, shade, JiFill(p.y - ridge, c.Px));
  }
  JiPut(c, colour);
}
