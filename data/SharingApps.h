#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QString>

// An application of the outside sharing program (WhatsApp, Telegram …).
class TSharingApps : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TSharingApps> &m);

    int RowVersion() const { return FRowVersion; }
    TPaylasimSharingAppCode AppCode() const { return FAppCode; }
    void SetAppCode(TPaylasimSharingAppCode aValue) { FAppCode = aValue; }
    QString AppName() const { return FAppName; }
    void SetAppName(const QString &aValue) { FAppName = aValue; }

private:
    int FRowVersion = 0;
    TPaylasimSharingAppCode FAppCode = TPaylasimSharingAppCode(0);
    QString FAppName;
};
