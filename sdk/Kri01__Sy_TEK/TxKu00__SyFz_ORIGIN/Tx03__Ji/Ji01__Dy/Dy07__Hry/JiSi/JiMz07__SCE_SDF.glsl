// JiMz07__SCE_SDF.
// Scene of signed distances: a sphere resting on a rounded box over a
// checker floor, ray marched with soft shading.
float Scene(vec3 p, float t) {
  float floor_d = p.y + 1.0;
  vec3 q = p - vec3(0.0, -0.6, 0.0);
  q.xz = JiRot(t * 0.5) * q.xz;
  float box = length(max(abs(q) - vec3(0.5, 0.3, 0.5), 0.0)) - 0.08;
  float ball = length(p - vec3(0.0, 0.25 + 0.1 * sin(t * 2.0), 0.0)) - 0.45;
  return min(floor_d, JiSmin(box, ball, 0.15));
}
vec3 Normal(vec3 p, float t) {
  vec2 e = vec2(0.002, 0.0);
  return normalize(vec3(Scene(p + e.xyy, t) - Scene(p - e.xyy, t), Scene(p + e.yxy, t) - Scene(p - e.yxy, t),
                        Scene(p + e.yyx, t) - Scene(p - e.yyx, t)));
}
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec3 eye = vec3(0.0, 0.6, 3.2);
  vec3 dir = normalize(vec3(c.P, -1.8) - vec3(0.0, 0.25, 0.0));
  vec3 colour = mix(vec3(0.6, 0.7, 0.9), vec3(0.2, 0.3, 0.6), c.Uv.y);
  float t = 0.0;
  for (int i = 0; i < 56; ++i) {
    vec3 p = eye + dir * t;
    float d = Scene(p, c.T);
    if (d < 0.002) {
      vec3 n = Normal(p, c.T);
      vec3 light = normalize(vec3(0.6, 0.8, 0.4));
      float diffuse = max(dot(n, light), 0.0);
      vec3 base = p.y < -0.99 ? vec3(0.3 + 0.5 * mod(floor(p.x * 2.0) + floor(p.z * 2.0), 2.0)) : vec3(0.9, 0.45, 0.2);
      colour = base * (0.2 + 0.8 * diffuse) + 0.3 * pow(max(dot(reflect(dir, n), light), 0.0), 24.0);
      colour = mix(colour, vec3(0.6, 0.7, 0.9), clamp(t / 12.0, 0.0, 1.0));
      break;
    }
    t += d;
    if (t > 12.0) break;
  }
  JiPut(c, colour);
}
