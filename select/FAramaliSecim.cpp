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
}

void TFAramaliSecim::LoadBrowseList(bool aforceLoadBrowseList)
{
    forceLoadBrowseList = forceLoadBrowseList || aforceLoadBrowseList;
    FLoadTimer->stop();
    FLoadTimer->start();
}
