#include "batch/catalog_command.h"

#include <cstdio>

#include "batch/batch_message.h"
#include "batch/batch_main.h"
#include "batch/json_text.h"
#include "batch/type_catalog.h"
#include "batch/type_listing.h"

namespace vk::batch {

namespace {

int Problem(int code, const std::string& message) {
  PrintMessage(message);
  return code;
}

}  // namespace

int RunCatalogCommand(const BatchOptions& o) {
  const TypeCatalog catalog = ReadTypeCatalog(FamiliesOfAdapter(o.adapter));
  if (!catalog.problem.empty()) return Problem(kExitCardOrFile, catalog.problem);
  if (o.command == Command::Info) {
    const auto entry = FindEntry(catalog, o.pattern);
    if (!entry)
      return Problem(kExitUsage,
                     "no type \"" + o.pattern + "\" in the type files (veldraskonit-batch types lists them)");
    std::fputs(o.json ? (TypeJson(*entry) + "\n").c_str() : TypeInfoText(*entry).c_str(), stdout);
    return kExitPassed;
  }
  std::vector<CatalogEntry> matching;
  for (const CatalogEntry& entry : catalog.entries)
    if (NameMatches(entry.record, o.pattern)) matching.push_back(entry);
  if (o.json) {
    std::vector<std::string> items;
    for (const CatalogEntry& entry : matching) items.push_back(TypeJson(entry));
    std::fputs((JsonArray(items) + "\n").c_str(), stdout);
  } else {
    std::fputs(TypeListText(matching).c_str(), stdout);
  }
  // Tested after printing, so even an empty listing goes out before the failing exit code.
  if (matching.empty()) return Problem(kExitChipFailed, "no type matches \"" + o.pattern + "\"");
  return kExitPassed;
}

}  // namespace vk::batch
