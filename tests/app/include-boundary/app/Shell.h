// Not compiled: a stand-in header of the small tree.
#pragma once
