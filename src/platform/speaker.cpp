#include "platform/speaker.h"

#include <fcntl.h>
#include <linux/input.h>
#include <linux/kd.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/clock.h"

namespace vk::platform {

namespace {

// Tries, in order: the pcspkr input device, the console tone ioctl, the
// terminal bell (which has no frequency and no length).
class SystemSpeaker final : public Speaker {
 public:
  void Tone(unsigned hz, unsigned ms) override {
    if (Evdev(hz)) {
      SleepMs(ms);
      Evdev(0);
      return;
    }
    if (Console(hz)) {
      SleepMs(ms);
      Console(0);
      return;
    }
    int fd = ::open("/dev/tty", O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd >= 0) {
      ssize_t ignored = ::write(fd, "\a", 1);
      (void)ignored;
      ::close(fd);
    }
    SleepMs(ms);
  }

  // Both devices are told, whichever of them sounded last.
  void Silence() override {
    Evdev(0);
    Console(0);
  }

 private:
  bool Evdev(unsigned hz) {
    // -2 means not tried yet; a failed open leaves -1, so it is not repeated for each tone.
    if (evdevFd_ == -2)
      evdevFd_ = ::open("/dev/input/by-path/platform-pcspkr-event-spkr", O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (evdevFd_ < 0) return false;
    input_event ev{};
    ev.type = EV_SND;
    ev.code = SND_TONE;
    ev.value = static_cast<int>(hz);
    return ::write(evdevFd_, &ev, sizeof ev) == static_cast<ssize_t>(sizeof ev);
  }

  // The division rounds down: 440 Hz gives 1193182 / 440 = 2711. Testing hz first avoids dividing
  // by zero.
  bool Console(unsigned hz) {
    if (consoleFd_ == -2) consoleFd_ = ::open("/dev/tty0", O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (consoleFd_ < 0) return false;
    // KIOCSOUND takes the PIT divisor; 0 switches the tone off.
    unsigned long divisor = hz ? 1193182UL / hz : 0;
    return ::ioctl(consoleFd_, KIOCSOUND, divisor) == 0;
  }

  int evdevFd_ = -2;
  int consoleFd_ = -2;
};

// Never destroyed: the emergency exit silences the speaker whenever the
// process ends by a signal, also one that comes after the static objects
// were destroyed (a sanitizer's report at exit aborts there).
union NeverDestroyed {
  NeverDestroyed() : speaker() {}
  ~NeverDestroyed() {}
  SystemSpeaker speaker;
};
NeverDestroyed systemSpeakerStorage;
SystemSpeaker& systemSpeaker = systemSpeakerStorage.speaker;
Speaker* activeSpeaker = &systemSpeakerStorage.speaker;

}  // namespace

Speaker& ActiveSpeaker() { return *activeSpeaker; }

// Null brings back the system speaker. Only the pointer is kept, so the given object must live as
// long as it is in use.
void UseSpeaker(Speaker* speaker) { activeSpeaker = speaker ? speaker : &systemSpeaker; }

}  // namespace vk::platform
