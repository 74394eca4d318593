#pragma once
// The band laid over the clean practice signal, as on the air: noise through a receiver's CW
// filter, fading of the signal, a second station working its own contacts and static crashes.
// Every sample is a function of its frame and of a state seeded from BandSettings::seed and
// advanced once per frame laid over, so how the frames are cut into blocks changes nothing.
// The band sounds only while it is open and fades in and out over kFadeSeconds; closed it leaves
// the samples untouched, so the idle trainer stays silent. process() does not allocate. One owner
// calls everything here, configure, open and close between two process() calls (the real-time
// path applies them on its audio thread at a block's start).

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "morse/band_settings.h"
#include "morse/synth.h"

namespace tambril::morse {

class BandConditions {
 public:
  static constexpr double kFadeSeconds = 0.05;
  // Half the width of the band the signal-to-noise ratio is measured in.
  static constexpr double kSnrHalfBandHz = 250;

  explicit BandConditions(int sampleRate);

  // New settings, between runs: the state starts again from the seed. The practice tone sounds at
  // toneHz in `shape` at `tempo`: the noise, the second station and the crashes are set against
  // its peak, and the second station keys with its edges. The band starts closed.
  void configure(const BandSettings& band, double toneHz, int tempo, const ToneShape& shape);
  const BandSettings& settings() const { return band_; }

  // The band fades in (out) from `frame` on.
  void open(int64_t frame);
  void close(int64_t frame);
  // The first frame after the fade-out of a closed band (the largest frame while open).
  int64_t silentFrom() const { return activeTo_; }

  // Lays the band over `count` mono samples that begin at `firstFrame`, saturating.
  void process(int16_t* samples, size_t count, int64_t firstFrame);

 private:
  static constexpr size_t kChunk = 1024;

  // splitmix64: small, fast and good enough for sound.
  struct Random {
    uint64_t state = 0;
    uint64_t next();
    double uniform();  // [0, 1)
    double gaussian();  // about N(0, 1): the sum of four uniforms
  };
  struct Biquad {
    double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double step(double x);
    double powerGain(double omega) const;  // |H(e^{j omega})|^2
  };
  struct Noise {
    Random random;
    Biquad filter[2];
    double sigma = 0;
  };
  struct Crashes {
    Random random;
    double lowPass = 0;       // one-pole state: static is dull rather than hiss
    int64_t start = 0;        // frame of the current (or next) crash
    double peak = 0;          // its amplitude
    double decayPerFrame = 1; // its envelope's factor per frame
    double envelope = 0;
  };
  struct Station {
    Random random;
    std::string call, text;   // text: the message being keyed
    std::vector<Tone> tones;  // of the messages placed so far, in time order
    size_t head = 0;          // tones before it have ended
    int64_t placedTo = 0;     // end of the last message placed
    int64_t unitFrames = 0;
    int tempo = 0;
    double hz = 0, amplitude = 0;
    ToneShape shape;
  };

  static constexpr int64_t kFadingStep = 32;

  double openGain(int64_t frame) const;
  double fadingGain(int64_t frame);
  double fadingAtFrame(int64_t frame) const;
  void layChunk(int16_t* samples, size_t count, int64_t firstFrame);
  void addNoise(const double* open, size_t count);
  void addCrashes(const double* open, size_t count, int64_t firstFrame);
  void addStation(const double* open, size_t count, int64_t firstFrame);
  void placeMessage(int64_t from);
  void composeMessage();
  void appendCall(std::string& out);

  const int rate_;
  const int64_t fadeFrames_;
  Synth synth_;
  BandSettings band_;
  double toneHz_ = 0, toneAmplitude_ = 0;
  double headroom_ = 1;  // the gain of the whole mix while the band is open

  // The open gain goes from gainFrom_ to gainTo_ over the fade that begins at switchFrame_.
  int64_t switchFrame_ = 0;
  double gainFrom_ = 0, gainTo_ = 0;
  // The frames the band is laid over: from the opening after a silence to the end of the fade-out.
  int64_t activeFrom_ = 0, activeTo_ = 0;
  double fadingPhase_[2] = {0, 0};
  int64_t fadingGrid_ = -1;      // the grid frame fadingAt_ begins at
  double fadingAt_[2] = {0, 0};  // the fading there and one step later

  Noise noise_;
  Crashes crashes_;
  Station station_;
  double mix_[kChunk] = {};
  double open_[kChunk] = {};
  int16_t scratch_[kChunk] = {};
};

}  // namespace tambril::morse
