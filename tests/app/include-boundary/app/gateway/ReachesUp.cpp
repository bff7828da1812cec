// Not compiled: the base must not include the shell.
#include "Base.h"
#include "Shell.h"
