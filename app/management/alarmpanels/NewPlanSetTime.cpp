/*
 * Only passes the parent on to QWidget; the page gets no controls.
 */
#include "NewPlanSetTime.h"

CNewPlanSetTime::CNewPlanSetTime(QWidget* parent) : QWidget(parent) {}
