// JiJa30__WOLFENSTEIN.
// A first-person walk through a maze: walls found by stepping the map grid
// along each column's ray, shaded by distance and side.
float Wall(ivec2 cell) {
  if (abs(cell.x) > 12 || abs(cell.y) > 12) return 1.0;
  return step(0.72, JiHash(cell)) * step(1.5, length(vec2(cell) - vec2(0.0)));
}
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float heading = c.T * 0.25;
  vec2 eye = vec2(0.5) + 1.2 * vec2(sin(c.T * 0.11), cos(c.T * 0.13));
  float column = (c.Uv.x - 0.5) * 2.0 * 0.66 * c.Aspect;
  vec2 dir = vec2(cos(heading), sin(heading));
  vec2 ray = dir + column * vec2(-dir.y, dir.x);
  ivec2 cell = ivec2(floor(eye));
  vec2 delta = abs(1.0 / max(abs(ray), vec2(1e-5)));
  ivec2 step_dir = ivec2(sign(ray));
  vec2 side = (sign(ray) * (vec2(cell) - eye) + sign(ray) * 0.5 + 0.5) * delta;
  float dist = 20.0;
  int face = 0;
  for (int i = 0; i < 40; ++i) {
    if (side.x < side.y) {
      dist = side.x;
      side.x += delta.x;
      cell.x += step_dir.x;
      face = 0;
    } else {
      dist = side.y;
      side.y += delta.y;
      cell.y += step_dir.y;
      face = 1;
    }
    if (Wall(cell) > 0.5) break;
  }
  float half_height = 0.5 / max(dist, 0.05);
  float y = c.Uv.y - 0.5;
  vec3 colour = y > 0.0 ? vec3(0.25, 0.25, 0.3) : vec3(0.3, 0.25, 0.2) * (0.4 - y);
  if (abs(y) < half_height) {
    vec2 hit = eye + ray * dist;
    float u = fract(face == 0 ? hit.y : hit.x);
    float v = y / half_height;
    float brick = step(0.08, fract(v * 2.0 + 1.0)) * step(0.05, fract(u * 2.0 + 0.5 * step(0.5, fract(v + 0.5))));
    vec3 stone = mix(vec3(0.3), vec3(0.55, 0.5, 0.6), brick) * (face == 0 ? 1.0 : 0.7);
    colour = stone / (1.0 + dist * 0.25);
  }
  JiPut(c, colour);
}
