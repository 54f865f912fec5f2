// JiJa11__OCEAN_WAVES.
// Ocean waves under an evening sky: rows of travelling swells with foam on
// their crests.
float Swell(float x, float z, float t) {
  return 0.05 * sin(x * 3.0 + t * 1.3 + z) + 0.03 * sin(x * 7.0 - t * 2.1 + z * 1.7) + 0.015 * sin(x * 15.0 + t * 3.0);
}
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P;
  float horizon = 0.2;
  vec3 sky = mix(vec3(1.0, 0.6, 0.35), vec3(0.2, 0.3, 0.6), clamp((p.y - horizon) * 1.5, 0.0, 1.0));
  sky += vec3(1.0, 0.8, 0.5) * exp(-length(p - vec2(0.4, horizon + 0.1)) * 8.0);
  vec3 colour = sky;
  if (p.y < horizon) {
    float depth = horizon - p.y;
    float z = 0.3 / depth;
    float row = p.x * z;
    float surface = Swell(row, z, c.T) / z * 4.0;
    float crest = smoothstep(0.6, 1.0, sin(row * 3.0 + c.T * 1.3 + z) * 0.5 + 0.5);
    vec3 water = mix(vec3(0.0, 0.12, 0.25), vec3(0.1, 0.4, 0.55), clamp(surface * 30.0 + 0.5, 0.0, 1.0));
    water = mix(water, vec3(0.9, 0.95, 1.0), crest * clamp(depth * 2.0, 0.0, 0.6));
    colour = mix(water, sky, exp(-depth * 25.0));
  }
  JiPut(c, colour);
}
