#include "platform/privilege_drop.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/child_process.h"

namespace vk::platform {
namespace {

// Takes real, effective and saved ids in that order, users before groups.
ProcessIds Ids(uid_t ruid, uid_t euid, uid_t suid, gid_t rgid, gid_t egid, gid_t sgid) {
  return {ruid, euid, suid, rgid, egid, sgid};
}

TEST(PlanPrivilegeDrop, FindsTheInvokingUser) {
  struct Case {
    const char* what;
    ProcessIds ids;
    const char* sudoUid;
    const char* sudoGid;
    bool needed;
    uid_t uid;
    gid_t gid;
  };
  // The sudo variables count when the real user is root too. With a real uid of 1000 the real ids
  // decide, so "0" in the variables cannot keep the process at root. One privileged id is enough
  // to need a drop, even if it is just the saved uid or the group.
  const Case cases[] = {
      {"ordinary user", Ids(1000, 1000, 1000, 100, 100, 100), nullptr, nullptr, false, 1000, 100},
      {"ordinary user ignores sudo variables", Ids(1000, 1000, 1000, 100, 100, 100), "0", "0", false, 1000, 100},
      {"sudo", Ids(0, 0, 0, 0, 0, 0), "1000", "100", true, 1000, 100},
      {"root login stays root", Ids(0, 0, 0, 0, 0, 0), nullptr, nullptr, false, 0, 0},
      {"sudo by root stays root", Ids(0, 0, 0, 0, 0, 0), "0", "0", false, 0, 0},
      {"setuid root drops to the real user", Ids(1000, 0, 0, 100, 100, 100), nullptr, nullptr, true, 1000, 100},
      {"setuid root ignores sudo variables", Ids(1000, 0, 0, 100, 100, 100), "0", "0", true, 1000, 100},
      {"setgid drops the group", Ids(1000, 1000, 1000, 100, 5, 5), nullptr, nullptr, true, 1000, 100},
      {"saved root id alone is dropped too", Ids(1000, 1000, 0, 100, 100, 100), nullptr, nullptr, true, 1000, 100},
  };
  for (const Case& c : cases) {
    PrivilegeDrop plan;
    std::string error;
    ASSERT_TRUE(PlanPrivilegeDrop(c.ids, c.sudoUid, c.sudoGid, plan, error)) << c.what << ": " << error;
    EXPECT_EQ(plan.needed, c.needed) << c.what;
    EXPECT_EQ(plan.uid, c.uid) << c.what;
    EXPECT_EQ(plan.gid, c.gid) << c.what;
  }
}

TEST(PlanPrivilegeDrop, UnreadableSudoIdsAreRefusedRatherThanStayingRoot) {
  const ProcessIds root = Ids(0, 0, 0, 0, 0, 0);
  // Both values must be complete decimal ids. 4294967295 fits 32 bits but equals (uid_t)-1, which
  // the set-id calls take as "leave this id unchanged", so accepting it would keep root.
  const std::pair<const char*, const char*> bad[] = {{"abc", "100"},   {"1000", nullptr}, {"", "100"},
                                                     {"1000", "100x"}, {"-5", "100"},     {"4294967295", "100"}};
  for (const auto& [uid, gid] : bad) {
    PrivilegeDrop plan;
    std::string error;
    EXPECT_FALSE(PlanPrivilegeDrop(root, uid, gid, plan, error)) << uid;
    EXPECT_NE(error.find("SUDO_UID/SUDO_GID"), std::string::npos) << error;
  }
}

// The whole drop as sudo would start the console, for a user the user
// database knows (its groups come from there) and for one it does not know
// (only the primary group is left); needs root, in a child so that the test
// process keeps its rights.
TEST(DropPrivileges, UnderSudoBecomesTheInvokingUserForGood) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  struct Case {
    const char* what;
    uid_t user;
    gid_t group;
  };
  const Case cases[] = {{"user with a password entry", 65534, 65534}, {"user without one", 54321, 54320}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool known = ::getpwuid(c.user) != nullptr;
    if (c.user != 65534 && known) continue;  // the id is taken here: no user without an entry to try
    auto outcome = test::RunInChild([&](int) {
      ::setenv("SUDO_UID", std::to_string(c.user).c_str(), 1);
      ::setenv("SUDO_GID", std::to_string(c.group).c_str(), 1);
      // Supplementary groups of root's (root and another, as sudo may leave them)
      // must not reach the operator.
      const gid_t rootGroups[] = {0, 27};
      if (::setgroups(2, rootGroups) != 0) return 8;
      std::string error;
      if (!DropPrivileges(error)) return 2;
      uid_t r, e, s;
      gid_t rg, eg, sg;
      ::getresuid(&r, &e, &s);
      ::getresgid(&rg, &eg, &sg);
      if (r != c.user || e != c.user || s != c.user) return 3;
      if (rg != c.group || eg != c.group || sg != c.group) return 4;
      std::vector<gid_t> groups(static_cast<std::size_t>(::getgroups(0, nullptr)) + 1);
      int n = ::getgroups(static_cast<int>(groups.size()), groups.data());
      for (int k = 0; k < n; ++k)
        if (groups[static_cast<std::size_t>(k)] == 0 || groups[static_cast<std::size_t>(k)] == 27) return 5;
      if (!known && (n != 1 || groups[0] != c.group)) return 9;
      if (::setuid(0) == 0 || ::seteuid(0) == 0 || ::setgid(0) == 0) return 6;
      // A second call finds nothing left to drop.
      return DropPrivileges(error) ? 0 : 7;
    });
    EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << test::DescribeStatus(outcome.status);
  }
}

TEST(DropPrivileges, AsRootWithoutSudoChangesNothing) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root";
  auto outcome = test::RunInChild([](int) {
    ::unsetenv("SUDO_UID");
    ::unsetenv("SUDO_GID");
    std::string error;
    if (!DropPrivileges(error)) return 2;
    // Without the sudo variables this counts as a root login: the call reports success and both
    // uids stay 0.
    return ::geteuid() == 0 && ::getuid() == 0 ? 0 : 3;
  });
  EXPECT_TRUE(WIFEXITED(outcome.status) && WEXITSTATUS(outcome.status) == 0) << test::DescribeStatus(outcome.status);
}

}  // namespace
}  // namespace vk::platform
