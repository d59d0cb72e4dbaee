#pragma once

#include "data/EntityBase.h"

#include <QString>

// One logged database row change. Written once, never updated: no row version.
class TDBLog : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TDBLog> &m);

    QString TableName() const { return FTableName; }
    void SetTableName(const QString &aValue) { FTableName = aValue; }
    QString ActionName() const { return FActionName; }
    void SetActionName(const QString &aValue) { FActionName = aValue; }
    int RecordId() const { return FRecordId; }
    void SetRecordId(int aValue) { FRecordId = aValue; }
    QString Field1() const { return FField1; }
    void SetField1(const QString &aValue) { FField1 = aValue; }
    QString Field2() const { return FField2; }
    void SetField2(const QString &aValue) { FField2 = aValue; }
    QString Field3() const { return FField3; }
    void SetField3(const QString &aValue) { FField3 = aValue; }
    QString Field4() const { return FField4; }
    void SetField4(const QString &aValue) { FField4 = aValue; }
    QString Field5() const { return FField5; }
    void SetField5(const QString &aValue) { FField5 = aValue; }
    QString Field6() const { return FField6; }
    void SetField6(const QString &aValue) { FField6 = aValue; }
    QString Field7() const { return FField7; }
    void SetField7(const QString &aValue) { FField7 = aValue; }
    QString Field8() const { return FField8; }
    void SetField8(const QString &aValue) { FField8 = aValue; }
    QString Field9() const { return FField9; }
    void SetField9(const QString &aValue) { FField9 = aValue; }
    QString Field10() const { return FField10; }
    void SetField10(const QString &aValue) { FField10 = aValue; }

private:
    QString FTableName;
    QString FActionName;
    int FRecordId = 0;
    QString FField1;
    QString FField2;
    QString FField3;
    QString FField4;
    QString FField5;
    QString FField6;
    QString FField7;
    QString FField8;
    QString FField9;
    QString FField10;
};
