// Not compiled: each include but the last four reaches past app/, core/api/ and common/.
#include "../../core/store/Store.h"
#include "store/Store.h"
#include <core/store/Store.h>

#include "gateway/Base.h"
#include "Api.h"
#include "common/Helper.h"
#include <QString>
