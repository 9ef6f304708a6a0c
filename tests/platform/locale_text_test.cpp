#include "platform/locale_text.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/cp437.h"

namespace vk::platform {
namespace {

// Sets LC_ALL for one test and puts the old value back.
class EnvironmentLocale {
 public:
  explicit EnvironmentLocale(const char* name) {
    if (const char* old = std::getenv("LC_ALL")) old_ = old;
    ::setenv("LC_ALL", name, 1);
  }
  ~EnvironmentLocale() {
    if (old_.empty()) {
      ::unsetenv("LC_ALL");
    } else {
      ::setenv("LC_ALL", old_.c_str(), 1);
    }
  }
  EnvironmentLocale(const EnvironmentLocale&) = delete;
  EnvironmentLocale& operator=(const EnvironmentLocale&) = delete;

 private:
  std::string old_;
};

// The environment's locale counts, not the one the process has set: the
// fatal message may come before the terminal driver sets it, or after.
TEST(LocaleText, FollowsTheEnvironmentsCharacterSetAndLeavesTheProcessLocale) {
  const std::string message = Cp437("nötig: Füllen ≡ ▄ ║ Maße\n");
  const std::string before = std::setlocale(LC_ALL, nullptr);
  {
    EnvironmentLocale c("C");
    EXPECT_EQ(LocaleText(message), "notig: Fullen =   ? Mase\n");
  }
  {
    EnvironmentLocale utf8("C.UTF-8");
    EXPECT_EQ(LocaleText(message), "nötig: Füllen ≡ ▄ ║ Maße\n");
  }
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), before);
}

}  // namespace
}  // namespace vk::platform
