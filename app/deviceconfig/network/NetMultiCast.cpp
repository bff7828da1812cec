/*
 * Sets only an object name, a title and a starting size on a plain QWidget, with no record, load
 * or save behind it.
 */
#include "NetMultiCast.h"

namespace net_multi_cast {

constexpr int kFormWidth = 400;
constexpr int kFormHeight = 300;

}  // namespace net_multi_cast

CNetMultiCast::CNetMultiCast(QWidget* parent) : QWidget(parent)
{
  setObjectName(QStringLiteral("CNetMultiCast"));
  setWindowTitle(tr("CNetMultiCast"));
  resize(net_multi_cast::kFormWidth, net_multi_cast::kFormHeight);
}
