// Not compiled: the base of the small tree.
#pragma once
