/*
 * The slower reading of a row head: it splits off the first three TAB fields and reads start and
 * end, with 0 for a field that is no integer.
 */
#include "base/RowHead.h"

#include "base/Fields.h"
#include "base/IntegerText.h"

namespace strandelia::row_head {

bool ReadSplit(std::string_view row, std::string_view& id, int32_t& start, int32_t& end) {
  std::string_view fields[3];
  if (SplitFirstFields(row, '\t', fields, 3) < 3) return false;
  id = fields[0];
  start = IntegerOr(fields[1], 0);
  end = IntegerOr(fields[2], 0);
  return true;
}

}  // namespace strandelia::row_head
