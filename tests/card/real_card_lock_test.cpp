// The real card's lock is one for every user: it lives in /run/lock, and a
// program that cannot have it there, or finds something planted there, is
// refused with the reason instead of locking a place of its own. Each case
// runs in a child with a private mount namespace and a tmpfs of its own over
// /run/lock (so only as root; skipped visibly otherwise).
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

#include "card/card_backend.h"
#include "platform/cp437.h"
#include "support/child_process.h"
#include "support/temp_dir.h"

namespace vk {
namespace {

constexpr uid_t kOtherUser = 4242;
const char* const kLockPath = "/run/lock/veldraskonit-card-0x280.lock";

bool BecomeOtherUser() {
  return ::setresgid(kOtherUser, kOtherUser, kOtherUser) == 0 && ::setresuid(kOtherUser, kOtherUser, kOtherUser) == 0;
}

// The lock as the program takes it: "taken", or the message.
std::string TakeRealCardLock() {
  CardBackend backend;
  std::string error;
  return LockRealCard(0x280, false, backend, error) ? "taken" : platform::Utf8(error);
}

struct Case {
  const char* name;
  const char* mountOptions;      // the tmpfs over /run/lock
  std::function<bool()> before;  // what stands there before, set up as root
  bool asOtherUser;              // the program runs as an ordinary user
  const char* result;            // "taken" or a part of the message
};

TEST(RealCardLock, OnePlaceForEveryUserAndNothingPlantedIsUsed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root for a private mount namespace over /run/lock";
  test::TempDir dir;
  const std::string victim = dir.Write("victim", "root's own file\n");
  const Case cases[] = {
      {"writable /run/lock", "mode=1777", [] { return true; }, false, "taken"},
      {"root's lock file, an ordinary user", "mode=1777", [] { return TakeRealCardLock() == "taken"; }, true, "taken"},
      {"/run/lock root:lock 0775, an ordinary user", "mode=0775", [] { return true; }, true,
       "/run/lock/veldraskonit-card-0x280.lock\" der Programmierkarte lässt sich nicht anlegen (Permission denied); "
       "eine Sperre, die nur für diesen Benutzer gilt"},
      {"read-only /run/lock", "mode=1777,ro", [] { return true; }, false,
       "lässt sich nicht anlegen (Read-only file system); eine Sperre, die nur für diesen Benutzer gilt"},
      {"planted symbolic link", "mode=1777", [&victim] { return ::symlink(victim.c_str(), kLockPath) == 0; }, false,
       "veldraskonit-card-0x280.lock\" der Programmierkarte ist ein symbolischer Verweis und wird nicht benutzt."},
      {"planted hard link", "mode=1777",
       [] {
         // A hard link needs the same file system: the victim is on the tmpfs.
         std::ofstream("/run/lock/victim") << "root's own file\n";
         return ::link("/run/lock/victim", kLockPath) == 0;
       },
       false, "hat 2 Namen (harte Verweise) und wird nicht benutzt."},
      {"an ordinary user's file", "mode=1777",
       [] {
         std::ofstream(kLockPath) << "1\n";
         return ::chown(kLockPath, kOtherUser, kOtherUser) == 0;
       },
       false, "gehört dem Benutzer 4242, nicht root oder dem eigenen und wird nicht benutzt."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const test::ChildOutcome child = test::RunInChild([&c, &dir](int out) {
      const auto say = [out](const std::string& text) {
        (void)!::write(out, text.data(), text.size());
        return 0;
      };
      if (::unshare(CLONE_NEWNS) != 0) return say("skip: no mount namespace");
      if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return say("skip: mounts not private");
      const std::string options = c.mountOptions;
      const bool readOnly = options.ends_with(",ro");
      const std::string writable = readOnly ? options.substr(0, options.size() - 3) : options;
      if (::mount("tmpfs", "/run/lock", "tmpfs", 0, ("size=64k," + writable).c_str()) != 0)
        return say("skip: no tmpfs over /run/lock");
      if (!c.before()) return say("could not set up the case");
      if (readOnly && ::mount(nullptr, "/run/lock", nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
        return say("skip: cannot make the tmpfs read-only");
      // An ordinary user's runtime directory, where a lock of their own would go.
      const std::string runtime = dir / "runtime";
      ::mkdir(runtime.c_str(), 0700);
      if (::chown(runtime.c_str(), kOtherUser, kOtherUser) != 0) return say("could not set up the runtime directory");
      ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
      if (c.asOtherUser && !BecomeOtherUser()) return say("could not become another user");
      std::string result = TakeRealCardLock();
      if (::rmdir(runtime.c_str()) != 0) result += " (and something was made in the runtime directory)";
      return say(result);
    });
    ASSERT_TRUE(WIFEXITED(child.status)) << test::DescribeStatus(child.status);
    if (child.output.starts_with("skip: ")) GTEST_SKIP() << child.output;
    EXPECT_NE(child.output.find(c.result), std::string::npos) << child.output;
  }
  std::ifstream in(victim);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "root's own file\n");
}

}  // namespace
}  // namespace vk
