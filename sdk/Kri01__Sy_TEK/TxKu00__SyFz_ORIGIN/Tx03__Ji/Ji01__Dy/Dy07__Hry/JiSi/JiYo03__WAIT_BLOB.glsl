// JiYo03__WAIT_BLOB.
// Waiting: four soft blobs that melt into one another as they orbit.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float field = 0.0;
  vec3 tint = vec3(0.0);
  for (int i = 0; i < 4; ++i) {
    float fi = float(i);
    vec2 centre = 0.5 * vec2(sin(c.T * (0.9 + 0.3 * fi) + fi * 1.7), cos(c.T * (1.1 - 0.2 * fi) + fi * 2.3));
    float w = 0.09 / (dot(c.P - centre, c.P - centre) + 0.01);
    field += w;
    tint += w * JiRainbow(fi * 0.25 + 0.1 * c.T);
  }
  float inside = smoothstep(0.95, 1.05, field);
  vec3 colour = mix(vec3(0.05, 0.05, 0.08), tint / field, inside);
  JiPut(c, colour + 0.15 * smoothstep(0.7, 1.0, field) * (1.0 - inside));
}
