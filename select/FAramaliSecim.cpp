#include "select/FAramaliSecim.h"

#include <QTimer>
#include <QVBoxLayout>

TFAramaliSecim::TFAramaliSecim(QWidget *aOwner, int aLoadInterval)
    : TFRepoSecim(aOwner), FSatirlar(new QVBoxLayout(cxTabSheet1())), FArama(cxTabSheet1(), FSatirlar),
      FLoadTimer(new QTimer(this))
{
    FLoadTimer->setObjectName(QStringLiteral("LoadTimer"));
    FLoadTimer->setSingleShot(true);
    FLoadTimer->setInterval(aLoadInterval);
    // The typing pause is the pause: a coarse timer may end it up to 5 % late.
    FLoadTimer->setTimerType(Qt::PreciseTimer);
}

void TFAramaliSecim::LoadBrowseList(bool aforceLoadBrowseList)
{
    forceLoadBrowseList = forceLoadBrowseList || aforceLoadBrowseList;
    FLoadTimer->stop();
    FLoadTimer->start();
}
