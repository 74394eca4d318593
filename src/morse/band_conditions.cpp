#include "morse/band_conditions.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <string_view>

#include "morse/code_table.h"
#include "morse/language.h"

namespace tambril::morse {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// Each section of the receiver's filter: two in a row pass about 450 Hz at -3 dB.
constexpr double kFilterSectionHz = 700;
// Fading: two slow sines at rates with an irrational ratio, so the fades never repeat exactly.
constexpr double kFadingRates[2] = {0.8, 0.8 * std::numbers::sqrt2};
// Static crashes: how often on average, how long their decay, how loud against the tone.
constexpr double kCrashesPerSecond = 0.7;
constexpr double kCrashDecayShortest = 0.010, kCrashDecayLongest = 0.060;
constexpr double kCrashLoudest = 1.5, kCrashSoftest = 0.3;
constexpr double kCrashAttackSeconds = 0.001;
constexpr double kCrashLowPass = 0.35;  // one-pole coefficient: static sounds dull
constexpr double kCrashEnded = 1e-5;    // of its peak: well under one step of the output
// The second station: pauses between its messages.
constexpr double kPauseShortest = 1.0, kPauseLongest = 4.0;

constexpr std::string_view kPrefixes[] = {"JA1", "JH1", "JR2", "JE3", "JF6", "7K1", "W1", "K4", "N5", "AA6",
                                          "VE3", "DL2", "G4",  "F5",  "I2",  "EA3", "VK2", "ZL1", "UA3", "BV2"};
constexpr std::string_view kNames[] = {"TARO", "KEN", "BOB", "JOHN", "HANS", "YUKI", "MIKE", "ANNA"};
constexpr std::string_view kPlaces[] = {"TOKYO", "OSAKA", "BERLIN", "OHIO", "SYDNEY", "KYOTO", "PARIS"};

template <size_t N>
std::string_view pick(const std::string_view (&list)[N], double u) {
  return list[std::min(N - 1, static_cast<size_t>(u * N))];
}

double raisedCosine(double x) { return x <= 0 ? 0 : x >= 1 ? 1 : 0.5 - 0.5 * std::cos(std::numbers::pi * x); }

}  // namespace

uint64_t BandConditions::Random::next() {
  uint64_t z = (state += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

double BandConditions::Random::uniform() { return static_cast<double>(next() >> 11) * 0x1p-53; }

double BandConditions::Random::gaussian() {
  // Four 16-bit uniforms of one draw have variance 4/12 (of a unit step each); the CW filter
  // makes their sum Gaussian in any case.
  const uint64_t r = next();
  const auto sum = static_cast<double>((r & 0xFFFF) + ((r >> 16) & 0xFFFF) + ((r >> 32) & 0xFFFF) + (r >> 48));
  constexpr double kScale = 1.7320508075688772 / 65536;  // sqrt(3) per unit
  return (sum - 2 * 65535.0) * kScale;
}

double BandConditions::Biquad::step(double x) {
  const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  return y;
}

double BandConditions::Biquad::powerGain(double omega) const {
  const std::complex<double> z1 = std::polar(1.0, -omega), z2 = z1 * z1;
  return std::norm((b0 + b1 * z1 + b2 * z2) / (1.0 + a1 * z1 + a2 * z2));
}

BandConditions::BandConditions(int sampleRate)
    : rate_(sampleRate), fadeFrames_(std::max<int64_t>(1, std::lround(kFadeSeconds * sampleRate))), synth_(sampleRate) {
  station_.tones.reserve(4096);
  station_.text.reserve(256);
  station_.call.reserve(16);
}

void BandConditions::configure(const BandSettings& band, double toneHz, int tempo, const ToneShape& shape) {
  band_ = band;
  toneHz_ = std::min(toneHz, synth_.maxToneHz());
  const double toneAmplitude = Synth::amplitudeOf(shape);
  toneAmplitude_ = toneAmplitude;
  switchFrame_ = activeFrom_ = activeTo_ = 0;
  gainFrom_ = gainTo_ = 0;

  Random seeds{band.seed};
  fadingPhase_[0] = kTwoPi * seeds.uniform();
  fadingPhase_[1] = kTwoPi * seeds.uniform();
  fadingGrid_ = -1;

  noise_ = {};
  noise_.random.state = seeds.next();
  const double w0 = kTwoPi * toneHz_ / rate_;
  const double alpha = std::sin(w0) * kFilterSectionHz / (2 * toneHz_);  // sin(w0) / 2Q, Q = f0 / bandwidth
  for (Biquad& f : noise_.filter) {
    const double a0 = 1 + alpha;
    f = {alpha / a0, 0, -alpha / a0, -2 * std::cos(w0) / a0, (1 - alpha) / a0};
  }
  if (band.snrDb) {
    // The filtered noise's power in the measuring band is sigma^2 / pi times the integral of the
    // filter's power gain over it (a real signal: both signs of the frequency).
    const double low = std::max(0.0, toneHz_ - kSnrHalfBandHz), high = std::min(rate_ / 2.0, toneHz_ + kSnrHalfBandHz);
    constexpr int kSteps = 2000;  // Simpson's rule, even
    const double h = kTwoPi * (high - low) / rate_ / kSteps;
    double integral = 0;
    for (int i = 0; i <= kSteps; ++i) {
      const double omega = kTwoPi * low / rate_ + i * h;
      const double g = noise_.filter[0].powerGain(omega) * noise_.filter[1].powerGain(omega);
      integral += g * (i == 0 || i == kSteps ? 1 : i % 2 ? 4 : 2);
    }
    integral *= h / 3;
    const double tonePower = toneAmplitude * toneAmplitude / 2;
    const double noisePower = tonePower / std::pow(10.0, *band.snrDb / 10);
    noise_.sigma = integral > 0 ? std::sqrt(noisePower * std::numbers::pi / integral) : 0;
    // Strong noise would be clipped at full scale and heard weaker than asked for: the whole mix
    // goes down until the tone and four deviations of the noise (a quarter more for what lies
    // outside the measuring band) fit, which keeps the ratio.
    const double peak = toneAmplitude + 4 * std::sqrt(1.25 * noisePower);
    headroom_ = std::min(1.0, 32767 / peak);
  } else {
    headroom_ = 1;
  }

  crashes_ = {};
  crashes_.random.state = seeds.next();
  crashes_.start = -1;  // the first is drawn when the band opens

  Station& s = station_;
  s.random.state = seeds.next();
  s.tones.clear();
  s.head = 0;
  s.placedTo = 0;
  if (band.secondStation) {
    s.tempo = band.secondStation->tempo > 0 ? band.secondStation->tempo : tempo;
    s.unitFrames = int64_t{rate_} * 12 / s.tempo;
    s.hz = std::min(toneHz_ + band.secondStation->offsetHz, synth_.maxToneHz());
    s.amplitude = toneAmplitude * std::pow(10.0, band.secondStation->levelDb / 20);
    s.shape = shape;
    synth_.allowRise(shape.riseSeconds);
    s.call.clear();
    appendCall(s.call);
  }
}

void BandConditions::open(int64_t frame) {
  const bool silent = frame >= activeTo_;
  gainFrom_ = silent ? 0 : openGain(frame);
  gainTo_ = 1;
  switchFrame_ = frame;
  if (silent) {
    activeFrom_ = frame;
    // The second station goes on after a pause from here, not from where it was left.
    station_.placedTo = std::max(station_.placedTo, frame);
  }
  activeTo_ = std::numeric_limits<int64_t>::max();
}

void BandConditions::close(int64_t frame) {
  if (frame >= activeTo_) return;
  gainFrom_ = openGain(frame);
  gainTo_ = 0;
  switchFrame_ = frame;
  activeTo_ = frame + fadeFrames_;
}

double BandConditions::openGain(int64_t frame) const {
  if (frame >= switchFrame_ + fadeFrames_) return gainTo_;
  const double x = static_cast<double>(frame - switchFrame_) / static_cast<double>(fadeFrames_);
  return gainFrom_ + (gainTo_ - gainFrom_) * raisedCosine(x);
}

double BandConditions::fadingGain(int64_t frame) {
  // Exact on a grid of absolute frames and straight between: a fade lasts a second or more.
  const int64_t grid = frame - frame % kFadingStep;
  if (grid != fadingGrid_) {
    fadingGrid_ = grid;
    fadingAt_[0] = fadingAtFrame(grid);
    fadingAt_[1] = fadingAtFrame(grid + kFadingStep);
  }
  const double x = static_cast<double>(frame - grid) / kFadingStep;
  return fadingAt_[0] + (fadingAt_[1] - fadingAt_[0]) * x;
}

double BandConditions::fadingAtFrame(int64_t frame) const {
  // 0 at the top of the fades, 1 at the bottom; the depth scales it.
  const double t = static_cast<double>(frame) / rate_;
  const double rate = band_.fading->rateHz;
  const double f = 0.5 + 0.25 * std::sin(kTwoPi * kFadingRates[0] * rate * t + fadingPhase_[0]) +
                   0.25 * std::sin(kTwoPi * kFadingRates[1] * rate * t + fadingPhase_[1]);
  return std::clamp(band_.fading->depthPercent / 100, 0.0, 1.0) * f;
}

void BandConditions::process(int16_t* samples, size_t count, int64_t firstFrame) {
  if (!band_.any()) return;
  // Only the frames from the opening to the end of the fade-out; the others stay as they are.
  const int64_t end = firstFrame + static_cast<int64_t>(count);
  const int64_t from = std::max(firstFrame, activeFrom_), to = std::min(end, activeTo_);
  for (int64_t at = from; at < to; at += static_cast<int64_t>(kChunk)) {
    const size_t n = static_cast<size_t>(std::min<int64_t>(to - at, static_cast<int64_t>(kChunk)));
    layChunk(samples + (at - firstFrame), n, at);
  }
}

void BandConditions::layChunk(int16_t* samples, size_t count, int64_t firstFrame) {
  if (firstFrame >= switchFrame_ + fadeFrames_) {
    std::fill(open_, open_ + count, gainTo_);
  } else {
    for (size_t i = 0; i < count; ++i) open_[i] = openGain(firstFrame + static_cast<int64_t>(i));
  }
  if (band_.fading) {
    for (size_t i = 0; i < count; ++i)
      mix_[i] = samples[i] * (1 - open_[i] * fadingGain(firstFrame + static_cast<int64_t>(i)));
  } else {
    std::copy(samples, samples + count, mix_);
  }
  if (headroom_ != 1) {
    // The signal goes down with the band fading in, and the band is laid at the same gain.
    for (size_t i = 0; i < count; ++i) {
      mix_[i] *= 1 - open_[i] * (1 - headroom_);
      open_[i] *= headroom_;
    }
  }
  if (noise_.sigma > 0) addNoise(open_, count);
  if (band_.staticCrashes) addCrashes(open_, count, firstFrame);
  if (band_.secondStation) addStation(open_, count, firstFrame);
  for (size_t i = 0; i < count; ++i) {
    const double v = std::clamp(mix_[i], -32768.0, 32767.0);
    samples[i] = static_cast<int16_t>(v + (v < 0 ? -0.5 : 0.5));  // to the nearest, halves away from 0
  }
}

void BandConditions::addNoise(const double* open, size_t count) {
  // The filters work on copies, which the compiler can keep in registers.
  Biquad first = noise_.filter[0], second = noise_.filter[1];
  Random random = noise_.random;
  const double sigma = noise_.sigma;
  for (size_t i = 0; i < count; ++i) mix_[i] += open[i] * second.step(first.step(sigma * random.gaussian()));
  noise_.filter[0] = first;
  noise_.filter[1] = second;
  noise_.random = random;
}

void BandConditions::addCrashes(const double* open, size_t count, int64_t firstFrame) {
  Crashes& c = crashes_;
  Random& r = c.random;
  const int64_t attack = std::max<int64_t>(1, std::lround(kCrashAttackSeconds * rate_));
  for (size_t i = 0; i < count; ++i) {
    const int64_t frame = firstFrame + static_cast<int64_t>(i);
    if (c.start < 0 || (frame >= c.start + attack && c.envelope < kCrashEnded)) {
      // The next crash: a gap drawn from the exponential distribution after the last one died out.
      const double gap = -std::log(1 - r.uniform()) / kCrashesPerSecond;
      c.start = frame + 1 + static_cast<int64_t>(gap * rate_);
      c.peak = toneAmplitude_ * (kCrashSoftest + (kCrashLoudest - kCrashSoftest) * r.uniform());
      const double decay = kCrashDecayShortest + (kCrashDecayLongest - kCrashDecayShortest) * r.uniform();
      c.decayPerFrame = std::exp(-1 / (decay * rate_));
      c.envelope = 0;
    }
    if (frame < c.start) continue;
    const int64_t k = frame - c.start;
    if (k == 0) c.lowPass = 0;
    c.lowPass += kCrashLowPass * (r.gaussian() - c.lowPass);
    c.envelope = k < attack ? raisedCosine(static_cast<double>(k + 1) / static_cast<double>(attack))
                            : c.envelope * c.decayPerFrame;
    mix_[i] += open[i] * c.peak * c.envelope * c.lowPass;
  }
}

void BandConditions::addStation(const double* open, size_t count, int64_t firstFrame) {
  Station& s = station_;
  const int64_t end = firstFrame + static_cast<int64_t>(count);
  while (s.placedTo < end + synth_.maxHalfRamp()) placeMessage(s.placedTo);
  while (s.head < s.tones.size() && s.tones[s.head].soundEnd() <= firstFrame) ++s.head;
  std::fill(scratch_, scratch_ + count, int16_t{0});
  for (size_t i = s.head; i < s.tones.size() && s.tones[i].soundStart() < end; ++i)
    Synth::add(s.tones[i], firstFrame, scratch_, count);
  for (size_t i = 0; i < count; ++i) mix_[i] += open[i] * scratch_[i];
}

void BandConditions::placeMessage(int64_t from) {
  Station& s = station_;
  // Forget the tones that have ended, keeping the storage.
  s.tones.erase(s.tones.begin(), s.tones.begin() + static_cast<std::ptrdiff_t>(s.head));
  s.head = 0;
  composeMessage();
  const double pause = kPauseShortest + (kPauseLongest - kPauseShortest) * s.random.uniform();
  const int64_t start = from + static_cast<int64_t>(pause * rate_);
  // Units counted from the message's start, each boundary at its nearest frame.
  int64_t units = 0;
  auto frameAt = [&](int64_t u) { return start + (2 * u * 12 * rate_ + s.tempo) / (2 * s.tempo); };
  for (const char c : s.text) {
    if (c == ' ') {
      units += 4;  // a word space: seven units with the three after the character before
      continue;
    }
    for (const char element : elementsOf(std::string_view(&c, 1), kEuropean)) {
      const int64_t length = element == '-' ? 3 : 1;
      if (s.tones.size() < s.tones.capacity()) {
        Tone t = synth_.tone(frameAt(units), frameAt(units + length), s.hz, s.unitFrames, s.shape);
        t.amplitude = s.amplitude;
        s.tones.push_back(t);
      }
      units += length + 1;
    }
    units += 2;
  }
  s.placedTo = frameAt(units);
}

void BandConditions::appendCall(std::string& out) {
  Random& r = station_.random;
  out += pick(kPrefixes, r.uniform());
  const int letters = 2 + static_cast<int>(r.uniform() * 2);
  for (int i = 0; i < letters; ++i) out += static_cast<char>('A' + static_cast<int>(r.uniform() * 26));
}

void BandConditions::composeMessage() {
  Station& s = station_;
  std::string& t = s.text;
  Random& r = s.random;
  t.clear();
  auto other = [&] { appendCall(t); };
  auto me = [&] { t += s.call; };
  switch (static_cast<int>(r.uniform() * 5)) {
    case 0:
      t += "CQ CQ CQ DE ", me(), t += ' ', me(), t += ' ', me(), t += " K";
      break;
    case 1:
      other(), t += " DE ", me(), t += " GM TNX FER CALL UR RST 599 5NN NAME ", t += pick(kNames, r.uniform());
      t += " QTH ", t += pick(kPlaces, r.uniform()), t += " HW? BK";
      break;
    case 2:
      t += "R R TNX UR RST 579 FB OM 73 TU DE ", me(), t += " SK";
      break;
    case 3:
      t += "QRZ? DE ", me(), t += " K";
      break;
    default:
      other(), t += ' ', t += "DE ", me(), t += ' ', me(), t += " 73 TU E E";
      break;
  }
}

}  // namespace tambril::morse
