/*
 * Sounds the tone before the box, as MessageBox returns only once it is answered.
 */
#include "inputs/drive_not_ready_query.h"

#include "inputs/message_box.h"

namespace vk {

std::uint16_t DriveNotReadyQuery(std::uint16_t options) {
  WarningTone();
  return MessageBox("Laufwerk nicht bereit!  Wiederholen ?", {}, options);
}

}  // namespace vk
