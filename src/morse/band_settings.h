#pragma once
// Band conditions laid over the practice signal, as on the air; each is off by default, and with
// all of them off the signal is the clean tone. The same seed gives the same band again.

#include <cstdint>
#include <optional>

namespace tambril::morse {

struct BandSettings {
  struct Fading {
    double depthPercent = 50;  // how far the signal falls at the bottom of a fade
    double rateHz = 0.2;       // fades per second
    bool operator==(const Fading&) const = default;
  };
  struct SecondStation {
    double offsetHz = 300;  // its pitch above the practice tone
    int tempo = 0;          // its speed; 0: the practice tempo
    double levelDb = -6;    // its strength against the practice signal
    bool operator==(const SecondStation&) const = default;
  };

  std::optional<double> snrDb;                   // noise, at this SNR in a 500 Hz band around the tone
  std::optional<Fading> fading;                  // QSB
  std::optional<SecondStation> secondStation;    // QRM
  bool staticCrashes = false;                    // QRN
  uint64_t seed = 1;

  bool any() const { return snrDb || fading || secondStation || staticCrashes; }
  bool operator==(const BandSettings&) const = default;
};

}  // namespace tambril::morse
