// JiJa06__MANDELBROT.
// Mandelbrot set, zooming slowly into the seahorse valley and back, with
// smooth colouring of the escape count.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float zoom = exp(-2.5 * (0.5 - 0.5 * cos(c.T * 0.15)));
  vec2 centre = vec2(-0.7435, 0.1314);
  vec2 z0 = centre + c.P * 1.4 * zoom;
  vec2 z = vec2(0.0);
  float n = 0.0;
  const float limit = 96.0;
  for (int i = 0; i < 96; ++i) {
    z = vec2(z.x * z.x - z.y * z.y, 2.0 * z.x * z.y) + z0;
    if (dot(z, z) > 256.0) break;
    n += 1.0;
  }
  vec3 colour = vec3(0.0);
  if (n < limit) {
    float smooth_n = n - log2(log2(dot(z, z))) + 4.0;
    colour = JiPalette(smooth_n * 0.03 + 0.1 * c.T, vec3(0.5), vec3(0.5), vec3(1.0), vec3(0.0, 0.1, 0.2));
  }
  JiPut(c, colour);
}
