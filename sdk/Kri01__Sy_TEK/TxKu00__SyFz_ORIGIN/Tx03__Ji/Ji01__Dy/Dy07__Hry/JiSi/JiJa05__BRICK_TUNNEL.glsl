// JiJa05__BRICK_TUNNEL.
// A brick tunnel: the inverse of the radius is depth, the angle runs around
// the wall.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float r = max(length(c.P), 1e-3);
  vec2 uv = vec2(atan(c.P.y, c.P.x) / JI_TAU * 8.0, 0.6 / r + c.T * 1.2);
  uv.x += 0.5 * step(1.0, mod(floor(uv.y * 2.0), 2.0));
  vec2 brick = fract(vec2(uv.x, uv.y * 2.0));
  float mortar = step(0.06, brick.x) * step(0.1, brick.y);
  vec3 clay = vec3(0.6, 0.25, 0.15) * (0.75 + 0.25 * JiHash(ivec2(floor(uv.x), floor(uv.y * 2.0))));
  vec3 colour = mix(vec3(0.55, 0.52, 0.48), clay, mortar) * clamp(r * 1.6, 0.0, 1.0);
  JiPut(c, colour);
}
