#pragma once

#include "base/UserError.h"

namespace strandelia {

// The arguments cannot be used as given: the command ends with status 2 and shows its usage.
class UsageError : public UserError {
 public:
  using UserError::UserError;
};

}  // namespace strandelia
