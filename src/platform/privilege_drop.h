#pragma once
// Giving up root once the port access is taken. The port permission (ioperm)
// and an open /dev/port survive the change of user, so the console runs as the
// operator who started it and every file it creates belongs to them.
#include <sys/types.h>

#include <string>

namespace vk::platform {

struct ProcessIds {
  uid_t ruid, euid, suid;
  gid_t rgid, egid, sgid;
};

struct PrivilegeDrop {
  bool needed = false;  // some id differs from the invoking user's
  uid_t uid = 0;        // the invoking user
  gid_t gid = 0;
};

// The invoking user is the real user, except under sudo (real and effective
// user root, SUDO_UID/SUDO_GID naming someone else). A process whose invoking
// user is root stays as it is. sudoUid/sudoGid are the variables' values or
// nullptr. False with a German message (CP437) when sudo's ids cannot be read.
bool PlanPrivilegeDrop(const ProcessIds& ids, const char* sudoUid, const char* sudoGid, PrivilegeDrop& plan,
                       std::string& error);

// Plans from this process's ids and environment and carries the plan out:
// supplementary groups, setresgid, setresuid, then checks that root cannot be
// regained, and clears any capabilities left (a binary given cap_sys_rawio).
// Doing nothing is success. False with a German message (CP437) when the drop
// failed or root could still be regained: the console must not go on.
bool DropPrivileges(std::string& error);

}  // namespace vk::platform
