// The 30 sound effects, synthesised: bubbles, the alarm bell loop, breaths,
// eating, throws, ten garbage knocks, pops and explosions, splash, the wrong
// answer buzz, purchase, achievement fanfare, ready chime and flush. Each is
// normalised to its own peak level so they sit well together.
#include "sounds.h"

#include <cmath>
#include <string>

#include "output.h"
#include "raster.h"
#include "tables.h"

namespace gen {
namespace {

constexpr double kTau = 6.283185307179586;
constexpr int kRate = kSampleRate;

using Wave = std::vector<float>;

// Truncates to whole samples. Every generator writes into a buffer of this size, and the helpers
// stop at w.size(), so no sound ever grows past the length it asked for.
Wave silence(double seconds) { return Wave(size_t(seconds * kRate), 0.0f); }

// White noise from a fixed seed.
struct Noise {
  Rng rng;
  explicit Noise(uint64_t seed) : rng(seed) {}
  float operator()() { return rng.uniform(-1, 1); }
};

// One-pole low-pass; cutoff in Hz.
struct LowPass {
  float y = 0;
  float operator()(float x, float cutoff) {
    // The coefficient is recomputed on every sample, so the cutoff may change from one sample to
    // the next. A cutoff near 0 gives a near 0, so y barely moves; a high cutoff pushes a toward
    // 1, so y follows x. y starts at 0, so the output ramps up from silence.
    const float a = 1 - std::exp(float(-kTau * cutoff / kRate));
    y += a * (x - y);
    return y;
  }
};

// A short bubble blip: a sine whose pitch rises quickly.
void add_blip(Wave& w, double start, double len, double f0, double f1, float amp) {
  double phase = 0;
  const size_t s0 = size_t(start * kRate);
  // The loop stops at the blip's end or at the buffer's end, whichever comes first, so a blip that
  // starts late is cut short instead of writing past w.
  for (size_t i = 0; i < size_t(len * kRate) && s0 + i < w.size(); ++i) {
    const double t = double(i) / kRate, u = t / len;
    // The pitch sweeps from f0 to f1 along u squared, slowly at first and fast at the end. The
    // phase is accumulated per sample rather than computed as sin(2πft), so the sweep has no
    // jumps.
    phase += kTau * (f0 + (f1 - f0) * u * u) / kRate;
    // The envelope peaks near u ≈ 0.38. From u ≈ 0.77 on, the clamp holds the argument at π, so
    // the envelope there is 0.
    const float e = float(std::sin(kPi * std::min(1.0, u * 1.3)) * (1 - u));
    w[s0 + i] += amp * e * float(std::sin(phase));
  }
}

// A struck object: damped partials (ratio, amplitude, decay seconds).
struct Partial {
  double ratio;
  float amp;
  double decay;
};
void add_strike(Wave& w, double start, double freq, const std::vector<Partial>& partials, float amp,
                double length) {
  const size_t s0 = size_t(start * kRate);
  for (size_t i = 0; i < size_t(length * kRate) && s0 + i < w.size(); ++i) {
    const double t = double(i) / kRate;
    float v = 0;
    for (const Partial& p : partials)
      v += p.amp * float(std::exp(-t / p.decay) * std::sin(kTau * freq * p.ratio * t));
    // The min() is a linear attack that reaches 1 after 0.5 ms (t·2000 = 1 at t = 0.0005 s), so
    // the strike starts without a click. Results are added with +=, so strikes mix with whatever
    // is already in w.
    w[s0 + i] += amp * v * float(std::min(1.0, t * 2000));
  }
}

// Noise shaped by an envelope and a low-pass whose cutoff follows a curve.
template <class Env, class Cut>
void add_noise(Wave& w, double start, double len, uint64_t seed, Env env, Cut cutoff, float amp) {
  Noise n(seed);
  LowPass lp, lp2;
  const size_t s0 = size_t(start * kRate);
  for (size_t i = 0; i < size_t(len * kRate) && s0 + i < w.size(); ++i) {
    // u runs from 0 to 1 over this burst only, so env and cutoff are shaped per burst, not per
    // file.
    const double u = double(i) / (len * kRate);
    const float c = float(cutoff(u));
    // Two one-pole stages in series with the same cutoff roll off twice as steeply as one.
    w[s0 + i] += amp * float(env(u)) * lp2(lp(n(), c), c);
  }
}

Wave bubbles(int count, double length, uint64_t seed) {
  Wave w = silence(length);
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // Start times stay below length − 0.09 s, so even the longest blip (0.08 s) fits before the
    // end.
    const double start = rng.uniform(0, float(length - 0.09));
    const double f = rng.uniform(380, 900);
    add_blip(w, start, rng.uniform(0.04f, 0.08f), f, f * 2.2, rng.uniform(0.5f, 1.0f));
  }
  return w;
}

// The alarm bell: two strikes per half-second cycle, wrapped around so the
// file loops without a seam (every partial is a whole number of cycles).
Wave bell_loop() {
  const double period = 0.5;
  Wave w = silence(period);
  const std::vector<Partial> bell = {{1, 1.0f, 0.25}, {2, 0.5f, 0.15}, {3, 0.25f, 0.08}, {4.2, 0.2f, 0.05}};
  for (size_t i = 0; i < w.size(); ++i) {
    double v = 0;
    // Each sample sums the strikes from 0 to 5 periods back, so the tails of earlier strikes are
    // already present at the start of the loop. Three seconds back, the longest decay (0.25 s) has
    // fallen to e^-12, so older strikes are negligible.
    for (int back = 0; back < 6; ++back) {
      const double t = double(i) / kRate + back * period;
      for (const Partial& p : bell) {
        // The decay uses t, but the sine uses only i/kRate. A 0.5 s shift is a whole number of
        // cycles at any frequency that is a multiple of 2 Hz. Example: ratio 1 gives 523·2 = 1046
        // Hz; ratio 4.2 gives 2196.6, rounded to 2197, times 2 = 4394 Hz.
        const double f = std::round(1046 * p.ratio / 2) * 2;  // a multiple of 2 Hz
        v += p.amp * std::exp(-t / p.decay) * std::sin(kTau * f * double(i) / kRate);
      }
    }
    w[i] = float(v);
  }
  return w;
}

Wave breath(double length, bool in, uint64_t seed) {
  Wave w = silence(length);
  // The inhale's envelope grows toward its end (0.6 → 1.0) and its cutoff rises from 900 to 2100
  // Hz. The exhale leans toward its start (1 → 0.5) and its cutoff falls from 1800 to 900 Hz.
  add_noise(w, 0, length, seed,
            [in](double u) { return in ? std::sin(kPi * u) * (0.6 + 0.4 * u) : std::sin(kPi * u) * (1 - 0.5 * u); },
            [in](double u) { return in ? 900 + 1200 * u : 1800 - 900 * u; }, 1.0f);
  return w;
}

Wave chomp() {
  Wave w = silence(0.4);
  for (int k = 0; k < 2; ++k) {
    // Two bites 0.17 s apart. Each is a noise burst plus a low thud: 140 Hz for the first, 120 Hz
    // for the second. Each uses its own seed, 30 or 31.
    const double s = k * 0.17;
    add_noise(w, s, 0.12, 30 + k, [](double u) { return std::exp(-u * 5); },
              [](double) { return 2500.0; }, 1.0f);
    add_strike(w, s, 140 - k * 20, {{1, 1.0f, 0.05}, {2.1, 0.4f, 0.03}}, 0.8f, 0.15);
  }
  return w;
}

Wave fart() {
  Wave w = silence(0.7);
  LowPass lp;
  double phase = 0;
  Noise n(7);
  for (size_t i = 0; i < w.size(); ++i) {
    const double u = double(i) / w.size();
    // The pitch wobbles around 85 Hz on two sines and sinks by 20 Hz over the whole sound.
    const double f = 85 + 25 * std::sin(u * 19) + 10 * std::sin(u * 53) - 20 * u;
    phase += f / kRate;
    // phase counts cycles, not radians, so 2·frac(phase) − 1 is a sawtooth in [-1, 1). A little
    // noise is added to it.
    const float saw = float(2 * (phase - std::floor(phase)) - 1) + 0.15f * n();
    // The attack reaches 1 at u = 1/30, then (1 − u)^0.7 fades it out.
    const float env = float(std::min(1.0, u * 30) * std::pow(1 - u, 0.7));
    w[i] = env * lp(saw, 600);
  }
  return w;
}

Wave pop(double length, double body_freq, double bright, uint64_t seed) {
  Wave w = silence(length);
  // The noise cutoff falls from bright + 150 to 0.2·bright + 150. With bright 3500 that is 3650 Hz
  // falling to 850 Hz. The body's decays scale with length.
  add_noise(w, 0, length, seed, [](double u) { return std::exp(-u * 7); },
            [bright](double u) { return bright * (1 - 0.8 * u) + 150; }, 1.0f);
  add_strike(w, 0, body_freq, {{1, 1.0f, length * 0.25}, {1.5, 0.5f, length * 0.15}}, 0.9f, length);
  return w;
}

Wave sparkle() {
  Wave w = silence(0.45);
  for (int k = 0; k < 4; ++k)
    add_strike(w, k * 0.06, 1568 * std::pow(1.26, k), {{1, 1.0f, 0.12}, {2.76, 0.3f, 0.05}}, 0.6f, 0.3);
  return w;
}

Wave whoosh(double length, uint64_t seed) {
  Wave w = silence(length);
  // u^0.7 reaches 0.5 at u ≈ 0.37, so the loudness peaks before the middle. The cutoff arches from
  // 400 Hz up to 3400 Hz and back.
  add_noise(w, 0, length, seed, [](double u) { return std::sin(kPi * std::pow(u, 0.7)); },
            [](double u) { return 400 + 3000 * std::sin(kPi * u); }, 1.0f);
  return w;
}

// The garbage knocks: ten objects of different stuff and size.
Wave knock(int k) {
  static const std::vector<Partial> kWood = {{1, 1.0f, 0.06}, {2.7, 0.5f, 0.03}, {5.1, 0.2f, 0.015}};
  static const std::vector<Partial> kCan = {{1, 1.0f, 0.2}, {1.59, 0.7f, 0.15}, {2.14, 0.5f, 0.1}, {2.3, 0.4f, 0.08}};
  static const std::vector<Partial> kGlass = {{1, 1.0f, 0.25}, {2.32, 0.6f, 0.15}, {4.25, 0.3f, 0.08}};
  static const std::vector<Partial> kRubber = {{1, 1.0f, 0.05}, {1.5, 0.3f, 0.03}};
  static const std::vector<Partial> kPlastic = {{1, 1.0f, 0.04}, {3.2, 0.4f, 0.02}, {6.3, 0.2f, 0.01}};
  struct Knock {
    const std::vector<Partial>* stuff;
    double freq;
    double length;
    float noise;
  };
  static const Knock kKnocks[10] = {
      {&kWood, 420, 0.25, 0.3f},   {&kCan, 880, 0.45, 0.2f},   {&kGlass, 1560, 0.5, 0.1f},
      {&kRubber, 150, 0.2, 0.4f},  {&kPlastic, 620, 0.2, 0.4f}, {&kWood, 260, 0.3, 0.3f},
      {&kCan, 520, 0.5, 0.25f},    {&kGlass, 2100, 0.45, 0.1f}, {&kRubber, 95, 0.25, 0.5f},
      {&kCan, 330, 0.6, 0.3f}};
  // k indexes kKnocks directly, so it must be in 0..9. The partial tables are static, so the stuff
  // pointers stay valid.
  const Knock& kn = kKnocks[k];
  Wave w = silence(kn.length);
  add_strike(w, 0, kn.freq, *kn.stuff, 1.0f, kn.length);
  // A 30 ms click of noise, fading linearly, filtered at three times the body frequency, at each
  // entry's own noise level.
  add_noise(w, 0, 0.03, 100 + k, [](double u) { return 1 - u; }, [&kn](double) { return kn.freq * 3; }, kn.noise);
  return w;
}

Wave chime(const std::vector<double>& freqs, double step, double tail) {
  Wave w = silence(step * freqs.size() + tail);
  for (size_t i = 0; i < freqs.size(); ++i)
    add_strike(w, i * step, freqs[i], {{1, 1.0f, 0.35}, {2, 0.35f, 0.2}, {3.01, 0.15f, 0.1}}, 0.7f, tail + step);
  return w;
}

Wave sad_descent() {
  Wave w = silence(1.3);
  const double notes[3] = {523.25, 415.3, 311.1};
  // add_note runs for length + 0.6 s, so the last note (starting at 0.6 s, length 0.9 s) is
  // stopped by add_note's bounds check at the 1.3 s buffer end.
  for (int i = 0; i < 3; ++i) add_note(w, i * 0.3, i == 2 ? 0.9 : 0.3, notes[i], 0.6f, kRate, 0.7f);
  return w;
}

Wave flush() {
  Wave w = silence(1.6);
  // The noise rises over the first sixth, then falls linearly with a fast ripple. Its cutoff
  // arches up to about 2500 Hz with a slower wobble.
  add_noise(w, 0, 1.6, 77, [](double u) { return std::min(1.0, u * 6) * (1 - u) * (0.8 + 0.2 * std::sin(u * 60)); },
            [](double u) { return 300 + 2200 * std::sin(kPi * u) * (0.7 + 0.3 * std::sin(u * 25)); }, 1.0f);
  Rng rng(78);
  for (int i = 0; i < 14; ++i) {
    const double f = rng.uniform(250, 600);
    // Blips start between 0.5 and 1.45 s. The latest ends at 1.52 s, inside the 1.6 s buffer.
    add_blip(w, rng.uniform(0.5f, 1.45f), 0.07, f, f * 2, 0.35f);
  }
  return w;
}

Wave gurgle() {
  Wave w = silence(0.55);
  add_noise(w, 0, 0.55, 55, [](double u) { return std::sin(kPi * u) * 0.5; }, [](double) { return 700.0; }, 1.0f);
  Rng rng(56);
  for (int i = 0; i < 6; ++i) {
    const double f = rng.uniform(200, 420);
    // Six evenly spaced blips. The last starts at 0.425 s and ends at 0.495 s, before the 0.55 s
    // end.
    add_blip(w, 0.05 + i * 0.075, 0.07, f, f * 1.8, 0.8f);
  }
  return w;
}

Wave buzz() {
  Wave w = silence(0.5);
  LowPass lp;
  for (size_t i = 0; i < w.size(); ++i) {
    const double t = double(i) / kRate;
    // Two ±0.5 square waves at 150 and 156 Hz. Their sum is −1, 0 or 1, and the 6 Hz gap makes it
    // beat.
    const float sq = (std::sin(kTau * 150 * t) > 0 ? 0.5f : -0.5f) + (std::sin(kTau * 156 * t) > 0 ? 0.5f : -0.5f);
    // A 5 ms attack (t·200), held until 0.4 s, then a linear fade that reaches 0 at 0.5 s.
    const float env = float(std::min(1.0, t * 200) * (t < 0.4 ? 1.0 : std::max(0.0, 1 - (t - 0.4) * 10)));
    w[i] = env * lp(sq, 2200);
  }
  return w;
}

Wave splash() {
  Wave w = silence(0.6);
  // The attack ends at u = 1/40, 15 ms into 0.6 s, and the cutoff falls from 5000 to 1500 Hz.
  add_noise(w, 0, 0.6, 61, [](double u) { return std::min(1.0, u * 40) * std::exp(-u * 5); },
            [](double u) { return 5000 - 3500 * u; }, 1.0f);
  Rng rng(62);
  for (int i = 0; i < 5; ++i) {
    const double f = rng.uniform(700, 1400);
    add_blip(w, rng.uniform(0.08f, 0.45f), 0.05, f, f * 1.6, 0.3f);
  }
  return w;
}

// Achievement fanfare: a bright major arpeggio and a held chord.
Wave fanfare() {
  Wave w = silence(1.5);
  const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
  for (int i = 0; i < 4; ++i) add_note(w, i * 0.11, 0.16, notes[i], 0.5f, kRate, 0.9f);
  // After the arpeggio, the upper three notes sound together at 0.5 s.
  for (int i = 1; i < 4; ++i) add_note(w, 0.5, 0.9, notes[i], 0.35f, kRate, 0.9f);
  return w;
}

Wave big_boom() {
  Wave w = silence(1.4);
  add_noise(w, 0, 1.4, 90, [](double u) { return std::min(1.0, u * 80) * std::exp(-u * 4); },
            [](double u) { return 1400 * std::exp(-u * 3) + 80; }, 1.0f);
  add_strike(w, 0, 48, {{1, 1.0f, 0.35}, {1.5, 0.5f, 0.2}}, 0.9f, 1.4);
  return w;
}

}  // namespace

void add_note(std::vector<float>& out, double start_s, double length_s, double freq, float amp, int rate,
              float brightness) {
  const size_t s0 = size_t(start_s * rate);
  // 0.6 s is added past length_s so the release tail can sound, unless the buffer end stops it
  // first.
  const size_t n = size_t((length_s + 0.6) * rate);
  for (size_t i = 0; i < n && s0 + i < out.size(); ++i) {
    const double t = double(i) / rate;
    const double hold = t < length_s ? 1.0 : std::exp(-(t - length_s) / 0.12);
    // An 8 ms attack, a slow decay with time constant 0.4 + length_s, and a 0.12 s release once
    // the hold ends.
    const double e = std::min(1.0, t / 0.008) * std::exp(-t / (0.4 + length_s)) * hold;
    double v = std::sin(kTau * freq * t);
    // The second and third harmonics scale with brightness and die faster (0.3 s and 0.15 s), so
    // the note mellows as it rings.
    v += brightness * 0.4 * std::sin(kTau * 2 * freq * t) * std::exp(-t / 0.3);
    v += brightness * 0.15 * std::sin(kTau * 3 * freq * t) * std::exp(-t / 0.15);
    out[s0 + i] += float(amp * e * v);
  }
}

void make_sound_effects() {
  // put saves a wave under every kSounds entry whose id matches. An id with no entry writes
  // nothing. peak_db is the peak level handed to save_wav.
  auto put = [](int id, Wave w, float peak_db) {
    for (const SoundEntry& s : kSounds)
      if (s.id == id) save_wav(std::string(kSoundDir) + s.file, std::move(w), peak_db);
  };
  put(1, bubbles(12, 1.2, 1), -7);
  put(2, bubbles(4, 0.4, 2), -7);
  put(3, bell_loop(), -9);
  put(4, breath(1.0, true, 4), -13);
  put(5, chomp(), -5);
  put(6, fart(), -6);
  put(7, pop(0.5, 90, 3500, 7), -4);
  put(8, sparkle(), -10);
  put(9, whoosh(0.25, 9), -7);
  put(10, breath(0.35, false, 10), -13);
  // knock(k) is saved under kKnockIds[k]. Ids 12, 13 and 22 are skipped here and used below, so
  // every id from 1 to 30 is passed once.
  static const int kKnockIds[10] = {11, 14, 15, 16, 17, 18, 19, 20, 21, 23};
  for (int k = 0; k < 10; ++k) put(kKnockIds[k], knock(k), -6);
  put(12, chime({1318.5, 1975.5}, 0.12, 0.5), -8);
  put(13, pop(0.25, 140, 5000, 13), -7);
  put(22, sad_descent(), -6);
  put(24, flush(), -5);
  put(25, gurgle(), -10);
  put(26, buzz(), -9);
  put(27, splash(), -7);
  put(28, fanfare(), -4);
  put(29, chime({2093, 2637}, 0.08, 0.35), -7);
  put(30, big_boom(), -2);
}

}  // namespace gen
