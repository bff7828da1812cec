#pragma once

class QWidget;

// The form the channel and alarm-output linkage steps share: a device tree
// of the alarm-configuration kind beside a read-only linkage table.
void buildNewPlanLinkageForm(QWidget* step);
