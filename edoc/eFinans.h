#pragma once

// The client of the eFinans e-invoice integrator: the registered-user check,
// sending a document with the polling of its state, the outgoing and
// incoming state queries, the incoming list and download, and the creation
// and cancel of e-archive invoices. Envelopes are written line by line and
// posted through the common SOAP carrier; answers are read in memory by
// namespace (no working files). Every call waits on its own thread: it
// refuses the GUI thread. Failures of the service come back in the result
// records as the operations state; transport errors of the operations that
// do not catch them reach the caller as exceptions.

#include "common/SoapIstemci.h"
#include "data/EBelgeDtos.h"

#include <QDate>
#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

enum TConnectorType : int { ctEFatura, ctEArsiv, ctEMustahsil };

// The account and the addresses of one client.
struct TeFinansAyari {
    // The address of the service description; "?wsdl" is dropped for the
    // endpoint. Empty: the default of the binding below.
    QString WebAdres;
    QString Kullanici;
    QString Sifre;
    QString VergiTcNo; // the pharmacy's tax number, else the pharmacist's national id
    QString ErpKodu;   // EFinansErpKodu
    QString Ilce, Il;  // the pharmacy's district and city, for the replies
    // Used when WebAdres is empty; empty themselves: no call goes to a host
    // nobody configured.
    QString ConnectorVarsayilanAdres;
    QString EArsivVarsayilanAdres;
    QString ConnectorAdAlani = QStringLiteral("http://service.connector.uut.cs.com.tr/");
    QString EArsivAdAlani = QStringLiteral("http://service.earsiv.uut.cs.com.tr/");
    // Between two state polls of a send.
    int DurumSorguAraligiMs = 5000;
    int DurumSorguSayisi = 15;
    int ZamanAsimiMs = 60000;
    QList<QSslCertificate> Guvenilen;
};

class TeFinans {
public:
    // The two wsu:Id GUIDs of the security heads.
    static const QString ConnectorTokenGuid;
    static const QString EArsivTokenGuid;

    TeFinans(TConnectorType aType, TeFinansAyari aAyar);

    // Asked while a call waits and between polls; true ends the action
    // (ESoapDurduruldu).
    std::function<bool()> Durduruldu;

    TCustomerInfoResultDto CheckCustomer(const QString &aVknTckn);
    TInvoiceResultDto SendEFaturaData(const QString &aFileName, const QString &aFilePath, const QString &aUUID);
    TEFinansGidenBelgeDto GidenBelge(const QString &aFileName, const QString &aFilePath, const QString &aFisNo,
                                     bool isKabulRed, bool isIrsaliye, bool isYanit);
    // _eDurumKod etc. are the caller's variables, written where the answer says.
    TEFinansResultBaseDto GidenBelgeDurumKontrolu_BOID(const QString &aNo, bool aIhracat, int &aDurumKod,
                                                       QString &aDurumIzah, QString &aBelgeNo, QString &aIhrRefNo,
                                                       bool isUUID);
    // Accepts (isKabulRed) or rejects the received commercial invoice in
    // aFilePath + aFileName (its ETTN aUUID, its date aTarih) with the note.
    TEFinansGidenBelgeDto KabulRedGonder(const QString &aFileName, const QString &aFilePath, const QString &aUUID,
                                         const QString &aAciklama, const QDate &aTarih, bool isKabulRed);
    // The ApplicationResponse of such a reply, line by line (values escaped).
    static QStringList YanitBelgesi(const QString &aFatura, const QString &aYanitUUID, const QString &aUUID,
                                    const QString &aAciklama, const QDate &aBugun, const QDate &aTarih, bool isKabulRed,
                                    const QString &aIlce, const QString &aIl);
    TEFinansResultBaseDto GidenBelgeKontrolu_BOID(const QString &aOID, QString &aUUID, QString &aBelgeNo,
                                                  bool isIrsaliye);
    TInvoiceResultDto eArsiv_FaturaOlustur(const QString &aFilePath, const QString &aUUID);
    TInvoiceResultDto eArsiv_FaturaIptal(const QString &aFisNo);

    // Incoming documents.
    TInvoiceInfoResultDto GetAvailableInvoices(int aSonBelgeNo, const QDate &aBasTar, const QDate &aBitTar);
    // The list with every document fetched and its header read (and the
    // reply state of a commercial one); a document that cannot be fetched
    // is left out. Progress: (entries, index, text).
    TInvoiceInfoResultDto GetIncomingInvoicesByIssueDate(int aSonBelgeNo, const QDate &aBasTar, const QDate &aBitTar);
    std::function<void(int aAdet, int aSira, const QString &aMetin)> ProcOfServiceProgress;
    // The document of aUUID: its UBL bytes, read from the answer's archive in
    // memory. Success false with the fault's text for the integrator's fault.
    TEFinansResultBaseDto EFaturaIndir(const QString &aUUID, QByteArray &aBelge);
    // The same written to aKlasor + aUUID + ".xml" (the UUID is checked first).
    TEFinansResultBaseDto EFaturaIndir(const QString &aKlasor, const QString &aUUID);
    TEFinansResultBaseDto GelenBelgeDurumKontrolu(const QString &aEttn, int &aDurumKod, QString &aDurumIzah,
                                                  QString &aDurumRedIzah, bool isIrsaliye);

    // The request lines of the last call as sent (password in clear: for
    // tests; never logged) — the carrier logs masked copies.
    const QString &SonIstek() const { return FSonIstek; }

    // The envelope head, line by line.
    static QStringList ZarfBasligi(bool aEArsiv, const QString &aAdAlani, const QString &aKullanici,
                                   const QString &aSifre);
    // The lines of one element with a value (escaped).
    static QString Deger(const QString &aAd, const QString &aDeger);
    // The list request's date texts (YYYYMMDD).
    static void TarihAyar(const QDate &aBas, const QDate &aBit, QString &aBasTarihi, QString &aBitTarihi);

private:
    TEFinansGidenBelgeDto GidenBelgeVeri(const QByteArray &aVeri, const QString &aFisNo, bool isKabulRed,
                                         bool isIrsaliye, bool isYanit);
    // Posts head + operation with the lines, returns the answer element
    // (namespace of the binding, local name aIslem + "Response") or null.
    const TXmlDugum *Gonder(const QString &aIslem, const QStringList &aSatirlar, const QString &aIslemNitelik = {});
    // The state of an outgoing document by its number, or by its UUID with aUUID.
    const TXmlDugum *GidenBelgeDurumSorgula(const QString &aNo, bool aUUID);
    QString AdAlani() const;
    bool EArsiv() const { return FType != ctEFatura; }
    QStringList ListeIstegi(int aSonBelgeNo, const QDate &aBasTar, const QDate &aBitTar, bool aSurum2) const;

    TConnectorType FType;
    TeFinansAyari FAyar;
    TSoapCevabi FCevap;
    QString FSonIstek;
};

// The main data of a received UBL-TR invoice (UUID, number, date, profile,
// type, supplier's VKN (else TCKN) and name, payable amount), read by local
// names whatever prefixes the document uses. Raises Exception (Turkish) for
// a document that is not XML or has no valid IssueDate.
void MapXMLToInvoiceDto(const QByteArray &aBelge, TInvoiceInfoDto &aInvoiceDto);
void MapXMLFileToInvoiceDto(const QString &aFilePath, TInvoiceInfoDto &aInvoiceDto);
// "2024-3-5..." → 5 March 2024; an invalid date raises.
QDate UblDateToDate(const QString &aMetin);
