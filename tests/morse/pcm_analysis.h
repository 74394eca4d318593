#pragma once
// Measuring rendered Morse PCM: where a tone's envelope passes half its amplitude, and the power
// of a signal in a band of frequencies.

#include <cmath>
#include <complex>
#include <cstdint>
#include <numbers>
#include <string_view>
#include <utility>
#include <vector>

#include "morse/offline_render.h"

namespace tambril::morse::testing {

inline std::vector<int16_t> renderToVector(std::string_view sjisText, const RenderSettings& settings) {
  std::vector<int16_t> pcm;
  TextRenderer renderer(settings, [&](const int16_t* s, size_t n) {
    pcm.insert(pcm.end(), s, s + n);
    return true;
  });
  renderer.play(sjisText);
  renderer.finish();
  return pcm;
}

// Envelope of a tone of angular frequency `omega` (radians per frame): quadrature demodulation
// under a Hann window of eight periods. The window is symmetric and an edge's envelope is odd
// about its half point, so the half point stays where it is; what leaks through from twice the
// tone frequency moves a crossing by less than 0.05 frames.
class EnvelopeMeter {
 public:
  EnvelopeMeter(const std::vector<int16_t>& pcm, double omega)
      : pcm_(pcm), omega_(omega), half_(static_cast<int64_t>(std::lround(8 * std::numbers::pi / omega))) {
    for (int64_t k = -half_; k <= half_; ++k) {
      window_.push_back(0.5 + 0.5 * std::cos(std::numbers::pi * k / half_));
      weights_ += window_.back();
    }
  }

  double at(int64_t n) const {
    std::complex<double> sum, carrier = std::polar(1.0, -omega_ * (n - half_));
    const std::complex<double> step = std::polar(1.0, -omega_);
    for (int64_t k = -half_; k <= half_; ++k, carrier *= step) {
      const int64_t i = n + k;
      if (i < 0 || i >= static_cast<int64_t>(pcm_.size())) continue;  // silence outside
      sum += window_[k + half_] * pcm_[i] * carrier;
    }
    return 2 * std::abs(sum) / weights_;
  }

 private:
  const std::vector<int16_t>& pcm_;
  double omega_;
  int64_t half_;
  std::vector<double> window_;
  double weights_ = 0;
};

struct Edges {
  std::vector<double> rises, falls;  // fractional frames where the envelope passes half amplitude
  double amplitude = 0;              // in the middle of the tones
};

inline Edges halfAmplitudeEdges(const std::vector<int16_t>& pcm, int rate, double hz) {
  const double omega = 2 * std::numbers::pi * hz / rate;
  // Coarse envelope from the energy operator x[n]^2 - x[n-1] x[n+1] = A^2 sin^2(omega).
  std::vector<double> coarse(pcm.size());
  double peak = 0;
  for (size_t n = 1; n + 1 < pcm.size(); ++n) {
    const double psi = double(pcm[n]) * pcm[n] - double(pcm[n - 1]) * pcm[n + 1];
    coarse[n] = std::sqrt(std::max(psi, 0.0)) / std::sin(omega);
    peak = std::max(peak, coarse[n]);
  }
  std::vector<int64_t> coarseRises, coarseFalls;
  // The first pass through half of the peak, then nothing until the envelope is clearly on
  // (or off), so ripple near the level counts once.
  enum { kOff, kRising, kOn, kFalling } state = kOff;
  for (size_t n = 0; n < coarse.size(); ++n) {
    const double e = coarse[n] / peak;
    if (state == kOff && e > 0.5) {
      coarseRises.push_back(static_cast<int64_t>(n));
      state = kRising;
    } else if (state == kRising && e > 0.7) {
      state = kOn;
    } else if (state == kOn && e < 0.5) {
      coarseFalls.push_back(static_cast<int64_t>(n));
      state = kFalling;
    } else if (state == kFalling && e < 0.3) {
      state = kOff;
    }
  }
  Edges edges;
  const EnvelopeMeter envelope(pcm, omega);
  if (coarseRises.empty() || coarseRises.size() != coarseFalls.size()) return edges;
  for (size_t i = 0; i < coarseRises.size(); ++i)
    edges.amplitude += envelope.at((coarseRises[i] + coarseFalls[i]) / 2);
  edges.amplitude /= static_cast<double>(coarseRises.size());
  const double level = edges.amplitude / 2;
  // The precise crossing near each coarse one, interpolated between two frames.
  auto refine = [&](int64_t around, bool rising) {
    const int64_t reach = 48;  // the coarse envelope is off by a few frames at most
    double previous = envelope.at(around - reach);
    for (int64_t n = around - reach + 1; n <= around + reach; ++n) {
      const double e = envelope.at(n);
      if (rising ? (previous < level && e >= level) : (previous >= level && e < level))
        return static_cast<double>(n - 1) + (level - previous) / (e - previous);
      previous = e;
    }
    return std::nan("");
  };
  for (int64_t c : coarseRises) edges.rises.push_back(refine(c, true));
  for (int64_t c : coarseFalls) edges.falls.push_back(refine(c, false));
  return edges;
}

// The mean power of `x` (its size a power of two) in the frequencies from lowHz to highHz, by
// Parseval over the bins of its discrete Fourier transform (both signs of each frequency).
inline double bandPower(const std::vector<double>& x, int rate, double lowHz, double highHz) {
  const size_t n = x.size();
  std::vector<std::complex<double>> a(x.begin(), x.end());
  for (size_t i = 1, j = 0; i < n; ++i) {  // bit reversal, then the butterflies
    size_t bit = n >> 1;
    for (; j & bit; bit >>= 1) j ^= bit;
    j ^= bit;
    if (i < j) std::swap(a[i], a[j]);
  }
  for (size_t len = 2; len <= n; len <<= 1) {
    const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / static_cast<double>(len));
    for (size_t i = 0; i < n; i += len) {
      std::complex<double> wk = 1;
      for (size_t k = 0; k < len / 2; ++k, wk *= w) {
        const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * wk;
        a[i + k] = u + v;
        a[i + k + len / 2] = u - v;
      }
    }
  }
  double sum = 0;
  for (size_t k = 1; k < n / 2; ++k) {
    const double hz = static_cast<double>(k) * rate / static_cast<double>(n);
    if (hz >= lowHz && hz <= highHz) sum += 2 * std::norm(a[k]);
  }
  return sum / (static_cast<double>(n) * static_cast<double>(n));
}

}  // namespace tambril::morse::testing
