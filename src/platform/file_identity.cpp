/*
 * Takes one stat of the name as a comparable snapshot; if stat fails the defaults stay, so two
 * missing files compare equal.
 */
#include "platform/file_identity.h"

#include <sys/stat.h>

namespace vk::platform {

FileIdentity IdentityOf(const std::string& fsName) {
  FileIdentity identity;
  struct stat st {};
  if (::stat(fsName.c_str(), &st) != 0) return identity;
  identity.exists = true;
  identity.device = st.st_dev;
  identity.inode = st.st_ino;
  identity.size = static_cast<std::uint64_t>(st.st_size);
  identity.modifiedNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return identity;
}

}  // namespace vk::platform
