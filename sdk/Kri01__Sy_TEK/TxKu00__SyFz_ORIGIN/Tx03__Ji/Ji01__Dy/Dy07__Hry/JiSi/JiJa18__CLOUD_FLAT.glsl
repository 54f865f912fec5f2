// JiJa18__CLOUD_FLAT.
// Flat clouds drifting across a blue sky.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = vec2(c.P.x * 1.2 + c.T * 0.08, c.P.y * 2.0);
  float cover = JiFbm(p * 1.5, 5);
  float cloud = smoothstep(0.45, 0.7, cover);
  vec3 sky = mix(vec3(0.45, 0.7, 1.0), vec3(0.15, 0.4, 0.85), c.Uv.y);
  vec3 white = mix(vec3(0.75, 0.78, 0.85), vec3(1.0), smoothstep(0.5, 0.8, cover));
  JiPut(c, mix(sky, white, cloud));
}
