/*
 * Decides which user and group the process should run as, then changes to them for good.
 * PlanPrivilegeDrop only computes from the ids and texts it is given; DropPrivileges collects
 * these, applies the plan and tests the outcome. The order is fixed: supplementary groups, group
 * ids, user ids, attempts to regain root, capabilities. A failure stops at that step without
 * undoing the earlier ones, so the process may then be left half changed.
 */
#include "platform/privilege_drop.h"

#include <grp.h>
#include <linux/capability.h>
#include <pwd.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>

#include "platform/cp437.h"

namespace vk::platform {

namespace {

// The whole text must be decimal digits: from_chars takes no leading blank, and no sign for an
// unsigned type. The highest value of Id is refused too, because setresuid and setresgid read -1
// as "leave this id unchanged". With 32-bit ids 4294967294 is the last one accepted.
template <typename Id>
bool ParseId(const char* text, Id& id) {
  if (text == nullptr || *text == '\0') return false;
  const char* end = text + std::strlen(text);
  unsigned long value = 0;
  auto [ptr, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || ptr != end || value >= static_cast<unsigned long>(static_cast<Id>(-1))) return false;
  id = static_cast<Id>(value);
  return true;
}

std::string Failed(const char* what) {
  return Cp437("Die Root-Rechte lassen sich nicht abgeben (") + what +
         Cp437(" scheitert); Abbruch aus Sicherheitsgründen.");
}

// Capabilities a file capability gave an ordinary user; root's are gone with
// the change of user anyway.
bool ClearCapabilities() {
  // Pid 0 means the calling thread. The zeroed data empties the effective, permitted and
  // inheritable sets.
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
  return ::syscall(SYS_capset, &header, data) == 0;
}

}  // namespace

bool PlanPrivilegeDrop(const ProcessIds& ids, const char* sudoUid, const char* sudoGid, PrivilegeDrop& plan,
                       std::string& error) {
  plan = PrivilegeDrop{};
  uid_t uid = ids.ruid;
  gid_t gid = ids.rgid;
  // Only a process that really is root may take sudo's word for who called it:
  // under setuid the variables are the caller's to choose.
  if (ids.ruid == 0 && ids.euid == 0 && sudoUid != nullptr) {
    uid_t sudoUser = 0;
    gid_t sudoGroup = 0;
    if (!ParseId(sudoUid, sudoUser) || !ParseId(sudoGid, sudoGroup)) {
      error = Cp437(
          "SUDO_UID/SUDO_GID sind unlesbar: der aufrufende Benutzer ist unbekannt, die Root-Rechte "
          "lassen sich nicht abgeben.");
      return false;
    }
    uid = sudoUser;
    gid = sudoGroup;
  }
  // For root the plan keeps its defaults, needed false and uid 0, which DropPrivileges takes as
  // its sign to stop early.
  if (uid == 0) return true;
  plan.uid = uid;
  plan.gid = gid;
  // All six ids count: a setuid-root program started by user 1000 has ruid 1000 but euid 0, so a
  // drop is needed.
  plan.needed =
      ids.ruid != uid || ids.euid != uid || ids.suid != uid || ids.rgid != gid || ids.egid != gid || ids.sgid != gid;
  return true;
}

bool DropPrivileges(std::string& error) {
  ProcessIds ids{};
  if (::getresuid(&ids.ruid, &ids.euid, &ids.suid) != 0 || ::getresgid(&ids.rgid, &ids.egid, &ids.sgid) != 0) {
    error = Failed("getresuid");
    return false;
  }
  PrivilegeDrop plan;
  if (!PlanPrivilegeDrop(ids, std::getenv("SUDO_UID"), std::getenv("SUDO_GID"), plan, error)) return false;
  if (plan.needed) {
    // Groups go before the user ids, since setting them takes a privilege that is lost once the
    // user is no longer root.
    if (ids.euid == 0) {
      // The operator's own groups, not root's; only the primary one when the
      // user database does not know them.
      const passwd* user = ::getpwuid(plan.uid);
      bool grouped = user != nullptr ? ::initgroups(user->pw_name, plan.gid) == 0 : ::setgroups(1, &plan.gid) == 0;
      if (!grouped) {
        error = Failed("setgroups");
        return false;
      }
    }
    if (::setresgid(plan.gid, plan.gid, plan.gid) != 0) {
      error = Failed("setresgid");
      return false;
    }
    if (::setresuid(plan.uid, plan.uid, plan.uid) != 0) {
      error = Failed("setresuid");
      return false;
    }
  }
  if (plan.uid == 0) return true;
  // Here success is the failure case: each call must be refused. The group is tried only if it is
  // not 0, as setegid(0) is rightly allowed to a member of group 0. This runs even when the plan
  // needed no change.
  if (::setuid(0) == 0 || ::seteuid(0) == 0 || (plan.gid != 0 && ::setegid(0) == 0)) {
    error = Cp437("Die Root-Rechte lassen sich nach dem Abgeben wiedererlangen; Abbruch aus Sicherheitsgründen.");
    return false;
  }
  if (!ClearCapabilities()) {
    error = Failed("capset");
    return false;
  }
  return true;
}

}  // namespace vk::platform
