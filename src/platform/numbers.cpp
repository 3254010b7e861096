#include "platform/numbers.h"

namespace vorlan {

// Out of line, so that the many checks that can end here stay small enough to inline.
void fault(const char* cause) {
    throw Fault(cause);
}

}  // namespace vorlan
