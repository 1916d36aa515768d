// Prints the fingerprints of the game's looks and sounds, one a line ("looks HEX", "sounds HEX"):
// the browser test compares them with the page's own.
#include <cstdio>

#include "art/assets.hpp"
#include "art/fingerprint.hpp"

int main() {
  const art::Assets& a = art::assets();
  std::printf("looks %s\nsounds %s\n", art::looks_fingerprint(*a.sprites).c_str(),
              art::sounds_fingerprint(*a.sounds).c_str());
  return 0;
}
