// JiJa21__EYEBALL.
// An eye that looks around and blinks.
void main() {
  JiCell c;
  if (!JiBegin(c)) return;
  vec2 p = c.P;
  vec2 look = 0.25 * vec2(sin(c.T * 0.9), sin(c.T * 0.6 + 1.0));
  float blink = smoothstep(0.0, 0.08, abs(fract(c.T * 0.25) - 0.5) - 0.42);
  float lid = (p.y * p.y) / max(blink, 0.02) + p.x * p.x * 0.9 - 0.7;
  vec3 colour = vec3(0.85, 0.65, 0.55);
  vec3 white = vec3(0.95) - 0.25 * dot(p, p);
  float iris = length(p - look) - 0.32;
  float pupil = length(p - look) - 0.13;
  vec3 eye = mix(white, mix(vec3(0.15, 0.45, 0.3), vec3(0.4, 0.7, 0.3), JiNoise(vec2(atan(p.y - look.y, p.x - look.x) * 8.0, 0.0))), JiFill(iris, c.Px));
  eye = mix(eye, vec3(0.02), JiFill(pupil, c.Px));
  eye += vec3(0.8) * JiFill(length(p - look - vec2(0.1, 0.1)) - 0.05, c.Px);
  colour = mix(colour, eye, JiFill(lid, 2.0 * c.Px));
  colour = mix(colour, vec3(0.25, 0.1, 0.08), JiStroke(lid, 0.02, 2.0 * c.Px));
  JiPut(c, colour);
}
