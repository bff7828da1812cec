#pragma once
// Seed of the device's users and groups: the rights it knows, an
// administrator and a user group, and the users of its description, the
// first of them the administrator.

#include "DevEmuSeedContext.h"

#include <QByteArray>

class CDevEmuUserSeeds {
public:
    static void Users(const SDevEmuSeedContext& context, int channel, QByteArray& record);
};
