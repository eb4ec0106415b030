/*
 * Multiplies the count of physical memory pages by the page size and reduces the product to whole
 * megabytes. The widening cast comes first, so the multiplication is done in 64 bits.
 */
#include "core/quality_level_settings.h"

#include <unistd.h>

namespace fp {

std::int64_t QualityLevelSettings::CheckAutoQualitySettings() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024);
}

}  // namespace fp
