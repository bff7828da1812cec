/*
 * The first matching test wins, so window counts matter only once the asked stream is ruled out.
 */
#include "StreamChoice.h"

namespace StreamChoice {

int choose(const Request& request)
{
  if (request.fromMenu || !request.autoStream)
    return request.stream;
  if (request.shownWindows <= 4)
    return 0;
  if (request.shownWindows <= 8)
    return request.inFirstWindow ? 0 : 1;
  return 1;
}

}  // namespace StreamChoice
