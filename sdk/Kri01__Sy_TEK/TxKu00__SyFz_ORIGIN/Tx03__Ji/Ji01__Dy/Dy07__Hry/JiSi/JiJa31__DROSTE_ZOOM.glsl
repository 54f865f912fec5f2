// JiJa31__DROSTE_ZOOM.
// The Droste effect: a framed picture that holds a smaller copy of itself,
// zooming in forever.
vec3 Picture(vec2 q, float m) {
  vec3 colour = mix(vec3(0.95, 0.7, 0.45), vec3(0.35, 0.55, 0.9), clamp(q.y * 0.8 + 0.5, 0.0, 1.0));
  colour = mix(colour, vec3(1.0, 0.9, 0.5), step(length(q - vec2(0.5, 0.5)), 0.14));
  colour = mix(colour, vec3(0.2, 0.45, 0.2), step(q.y, -0.45 + 0.12 * sin(q.x * 5.0)));
  // The wooden frame, with its grain.
  float grain = 0.85 + 0.15 * sin((abs(q.x) > abs(q.y) ? q.y : q.x) * 60.0);
  colour = mix(colour, vec3(0.45, 0.25, 0.1) * grain, step(0.86, m));
  return mix(colour, vec3(0.15, 0.08, 0.03), step(0.86, m) * step(m, 0.88));
}
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  const float scale = 2.5;
  vec2 q = c.P * 0.95 / exp(fract(c.T * 0.2) * log(scale));
  float m = max(max(abs(q.x), abs(q.y)), 1e-6);
  float level = floor(log(m) / log(scale));
  q /= pow(scale, level + 1.0);
  JiPut(c, Picture(q, max(abs(q.x), abs(q.y))));
}
