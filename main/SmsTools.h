#pragma once

#include "common/ApplicationConsts.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QDomElement;
class QXmlStreamWriter;
class TProgramParametreleri;

// One message of a batch: the number as "90" and ten digits, the text
// already folded.
struct TSmsDto {
    QString PhoneNumber;
    QString Messages;
};

// Where the SMS gateways are and how long a request may take. Read from the
// program settings (Set/ProgramAyar.ini); there are no built-in addresses.
struct TSmsAyarlari {
    QString JsonAdresi;       // "SmsJsonAdresi": scheme and host of the JSON gateway
    QString ResellerId;       // "SmsResellerId": the reseller's four-digit number
    QString ActionAdresi;     // "SmsActionAdresi": the action gateway, one address for all actions
    QString SmsApiAdresi;     // "SmsApiAdresi": scheme and host of the SmsApi gateway
    QString MoAliciNo = QStringLiteral("4609"); // "SmsIptalNumarasi": short number of opt-out answers
    int ZamanAsimiMs = 30000; // "SmsZamanAsimiSn" in seconds

    static TSmsAyarlari ProgramAyarindan();
    // An https address with a host (the requests carry the account's user
    // name and password); otherwise the request is not made.
    static bool AdresGecerli(const QUrl &aAdres);
    // Why the request to aAdres is not made, in Turkish ("Hata ->…"); empty
    // for a usable address.
    static QString AdresHatasi(const QUrl &aAdres);
};

// What a checked batch send did: every message went, or was held back for
// a reason the caller can show.
struct TSmsGonderimSonucu {
    bool Error = true;
    QString MessageId;             // the gateway's send id, whole
    QList<TSmsDto> Gonderilenler;  // handed to the gateway, in list order
    QList<TSmsDto> IptalEdenler;   // on the opt-out list: never sent
    QList<TSmsDto> KontorYetmeyen; // beyond the credit: not sent
};

// The SMS gateways. Every operation blocks until the gateway answers or the
// time-out ends the wait; none raises for a gateway's answer: it shows its
// own message and returns an empty or false result. Passwords go only into
// request bodies, never into a message or the log.
class SmsTools {
public:
    SmsTools() = delete;

    // The settings the operations use; read from the program settings at the
    // first use unless set before.
    static const TSmsAyarlari &Ayarlar();
    static void SetAyarlar(const TSmsAyarlari &aAyarlar);

    static QString TurkToEnglishStr(const QString &Str);
    static QString GetValidPhone(const QString &APhone);
    // Opt-out text of the active account with a leading blank, folded; empty
    // without an account, keyword or text. The one without arguments reads
    // the application manager's program parameters.
    static QString GetAbortMessage();
    static QString GetAbortMessage(const TProgramParametreleri *aParametreler);
    static QString ExtractFirstSperator(QString &DStr, const QString &DSep);
    // Text of the child element named ANodeName, else ADefault.
    static QString GetNodeValue(const QDomElement &AOwnerNode, const QString &ANodeName, const QString &ADefault);

    // The JSON gateway.
    static QString GetSenderNameMo(const QString &User, const QString &Pass);
    static int GetKontorMo(const QString &User, const QString &Pass);
    static QString SMSSendMulti(const QString &aUser, const QString &aPass, const QString &aSenderName,
                                const QDateTime &aTarih, const QList<TSmsDto> &SmsList, bool &aError);
    static QStringList GetQueryMo(const QString &User, const QString &Bayi, const QString &Pass,
                                  const QString &TimerID, int PageSize, bool &Error);
    static QStringList SMS_GetMo2(const QString &User, const QString &Pass, const QString &AbortCode);
    static QByteArray SMS_RunXMLJSON(const QString &_URL, const QByteArray &JsonToSend);
    static void SMS_LErrorMsg(const QString &Code, const QString &Desc);

    // The one way every window sends a batch: numbers on aIptalListesi
    // (compared by GetValidPhone) get nothing, and no more messages go than
    // the account's credit; the rest are named in the result.
    static TSmsGonderimSonucu SmsGonder(const QString &aUser, const QString &aPass, const QString &aSenderName,
                                        const QList<TSmsDto> &SmsList, const QStringList &aIptalListesi);
    // A provisional send id for the report rows written before the send,
    // unique across workstations.
    static QString GeciciGonderimId();

    // The action XML gateway.
    static QByteArray HTTPPoster(const QString &prmPostAddress, const QString &prmSendData);
    static void MakeSMSHeader(QXmlStreamWriter &aXml, const QString &User, const QString &Bayi, const QString &Pass,
                              const QString &Act);
    static bool CheckUser_MobilDev(const QString &User, const QString &Bayi, const QString &Pass, QString &Kontur,
                                   QStringList &Originator, bool MesajGoster);
    static QString SendSMS(const QString &User, const QString &Bayi, const QString &Pass, const QString &Originator,
                           const QString &Msg, bool &Error);
    static QStringList GetSMSInfo(const QString &User, const QString &Bayi, const QString &Pass,
                                  const QString &TimerID, bool &Error);
    static QString GetSMSErrorMsg(const QString &ErrStr, QChar MR);
    static QString CheckBayiKodu(const QString &BKodu);

    // The SmsApi XML gateway.
    static void MakeSMSHeaderLP(QXmlStreamWriter &aXml, const QString &User, const QString &Bayi,
                                const QString &Pass);
    static bool SMSGetBlance(const QString &User, const QString &Bayi, const QString &Pass, QString &Kontur);
    static bool CheckUser_Mobilisim(const QString &User, const QString &Bayi, const QString &Pass, QString &Kontur,
                                    QStringList &Originator);
    // The envelopes are written from the messages (number and text), escaped.
    static QString SMSSubmitMulti(const QString &User, const QString &Bayi, const QString &Pass,
                                  const QString &Originator, const QList<TSmsDto> &Msg, bool &Error);
    static QStringList GetQuery(const QString &User, const QString &Bayi, const QString &Pass,
                                const QString &TimerID, bool &Error);
    static QStringList SMS_GetMo(const QString &User, const QString &Bayi, const QString &Pass,
                                 const QString &AbortCode);
};
