#pragma once

#include "common/ApplicationConsts.h"
#include "data/EntityBase.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

class TSharingApps;

// A text or file queued for the sharing program to send to a phone number or e-mail address.
class TSharingItems : public TEntityBase {
public:
    static void Map(kalmora::orm::ClassMap<TSharingItems> &m);

    int RowVersion() const { return FRowVersion; }
    TSharingApps *SharingApp() const;
    void SetSharingApp(TSharingApps *aValue);
    TPaylasimMessageState MessageState() const { return FMessageState; }
    void SetMessageState(TPaylasimMessageState aValue) { FMessageState = aValue; }
    TPaylasimMessageType MessageType() const { return FMessageType; }
    void SetMessageType(TPaylasimMessageType aValue) { FMessageType = aValue; }
    QDateTime SendTime() const { return FSendTime; }
    void SetSendTime(const QDateTime &aValue) { FSendTime = aValue; }
    QString PhoneNumber() const { return FPhoneNumber; }
    void SetPhoneNumber(const QString &aValue) { FPhoneNumber = aValue; }
    QString Email() const { return FEmail; }
    void SetEmail(const QString &aValue) { FEmail = aValue; }
    QByteArray MessageText() const { return FMessageText; }
    void SetMessageText(const QByteArray &aValue) { FMessageText = aValue; }
    QByteArray MessageFile() const { return FMessageFile; }
    void SetMessageFile(const QByteArray &aValue) { FMessageFile = aValue; }
    QString MessageFileName() const { return FMessageFileName; }
    void SetMessageFileName(const QString &aValue) { FMessageFileName = aValue; }

private:
    int FRowVersion = 0;
    kalmora::orm::Lazy<TSharingApps> FSharingApp;
    TPaylasimMessageState FMessageState = TPaylasimMessageState(0);
    TPaylasimMessageType FMessageType = TPaylasimMessageType(0);
    QDateTime FSendTime = kalmora::orm::EmptyDateTime();
    QString FPhoneNumber;
    QString FEmail;
    QByteArray FMessageText;
    QByteArray FMessageFile;
    QString FMessageFileName;
};
