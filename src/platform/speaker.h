#pragma once
// The PC speaker's stand-in: a tone of a frequency for a time, then off.
#include <memory>
#include <vector>

namespace vk::platform {

class Speaker {
 public:
  virtual ~Speaker() = default;
  // Sounds hz for ms milliseconds and leaves the speaker off; blocks meanwhile.
  virtual void Tone(unsigned hz, unsigned ms) = 0;
  // Switches any tone off at once (exit paths).
  virtual void Silence() {}
};

// Records the tones instead of sounding them (tests, batch runs).
class RecordingSpeaker final : public Speaker {
 public:
  struct ToneEvent {
    unsigned hz;
    unsigned ms;
    bool operator==(const ToneEvent&) const = default;
  };
  void Tone(unsigned hz, unsigned ms) override { tones.push_back({hz, ms}); }
  std::vector<ToneEvent> tones;
};

// The speaker in use: the console tone device or pcspkr where the process may
// use them, else the terminal bell, unless UseSpeaker chose another.
Speaker& ActiveSpeaker();
// nullptr goes back to the system speaker. The speaker must outlive its use.
void UseSpeaker(Speaker* speaker);

}  // namespace vk::platform
