// JiJa28__TINY_EARTH.
// A tiny turning planet: oceans, continents, ice caps, clouds and a thin
// atmosphere, lit from one side.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P / 0.8;
  float r2 = dot(p, p);
  vec3 colour = vec3(0.0, 0.0, 0.02) + vec3(0.2, 0.4, 1.0) * exp(-12.0 * max(sqrt(r2) - 1.0, 0.0)) * step(1.0, r2) * 0.6;
  if (r2 < 1.0) {
    vec3 n = vec3(p, sqrt(1.0 - r2));
    float lon = atan(n.x, n.z) + c.T * 0.3;
    float lat = asin(n.y);
    vec2 map = vec2(lon * 1.2, lat * 2.4);
    float land = JiFbm(map + vec2(20.0), 5);
    vec3 surface = land > 0.52 ? mix(vec3(0.2, 0.5, 0.15), vec3(0.55, 0.45, 0.3), smoothstep(0.55, 0.7, land)) : vec3(0.02, 0.15, 0.45);
    surface = mix(surface, vec3(0.95), smoothstep(1.1, 1.3, abs(lat)));
    float clouds = smoothstep(0.55, 0.75, JiFbm(map * 1.7 + vec2(c.T * 0.05, 0.0), 4));
    surface = mix(surface, vec3(1.0), clouds * 0.8);
    float light = max(dot(n, normalize(vec3(-0.6, 0.3, 0.75))), 0.0);
    colour = surface * (0.05 + 0.95 * light) + vec3(0.2, 0.35, 0.8) * pow(1.0 - n.z, 3.0) * 0.6;
  }
  JiPut(c, colour);
}
