// JiMz06__SCE_VOX.
// Scene of voxels: a height-field of cubes traversed cell by cell from a
// camera circling above it.
float Height(ivec2 cell) { return floor(JiFbm(vec2(cell) * 0.12, 3) * 9.0); }
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  float a = c.T * 0.2;
  vec3 eye = vec3(16.0 * cos(a), 12.0, 16.0 * sin(a));
  vec3 forward = normalize(-eye + vec3(0.0, 3.0, 0.0));
  vec3 right = normalize(cross(forward, vec3(0.0, 1.0, 0.0)));
  vec3 up = cross(right, forward);
  vec3 dir = normalize(forward * 1.6 + right * c.P.x + up * c.P.y);
  vec3 colour = mix(vec3(0.7, 0.8, 0.95), vec3(0.3, 0.5, 0.8), clamp(dir.y * 2.0, 0.0, 1.0));
  // March the 2D grid; a column is hit when the ray's height there is below it.
  ivec2 cell = ivec2(floor(eye.xz));
  vec2 step_dir = sign(dir.xz);
  vec2 delta = abs(1.0 / max(abs(dir.xz), vec2(1e-5)));
  vec2 side = (step_dir * (vec2(cell) - eye.xz) + step_dir * 0.5 + 0.5) * delta;
  float t = 0.0;
  int face = 0;
  for (int i = 0; i < 64; ++i) {
    float h = Height(cell);
    float y = eye.y + dir.y * t;
    if (y < h && abs(cell.x) < 24 && abs(cell.y) < 24) {
      vec3 base = h > 5.0 ? vec3(0.9) : (h > 2.0 ? vec3(0.35, 0.6, 0.25) : vec3(0.85, 0.75, 0.5));
      colour = base * (face == 0 ? 0.75 : 0.55);
      float top_t = (h - eye.y) / dir.y;
      if (top_t > t - 1e-3) colour = base;
      colour *= 0.8 + 0.2 * JiHash(cell);
      break;
    }
    if (side.x < side.y) {
      t = side.x;
      side.x += delta.x;
      cell.x += int(step_dir.x);
      face = 0;
    } else {
      t = side.y;
      side.y += delta.y;
      cell.y += int(step_dir.y);
      face = 1;
    }
    if (eye.y + dir.y * t < -1.0) break;
  }
  JiPut(c, colour);
}
